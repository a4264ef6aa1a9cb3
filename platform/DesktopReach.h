#pragma once
// Whether the window system Qt will choose is there, asked before the application object
// exists: Qt ends the process with an abort when its platform cannot start. Header only, so that
// kalvoupd, which links nothing of kalvo, asks the same way.
#include <cstdlib>
#include <string>

namespace kalvo {

// True when neither DISPLAY nor WAYLAND_DISPLAY is set and QT_QPA_PLATFORM names no platform
// that works without a desktop (unset, or only xcb and wayland, which need one).
inline bool DesktopMissing() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return false;
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (!chosen || !*chosen) return true;
  // "name:options", several tried in turn when separated by ";".
  const std::string list(chosen);
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    const std::string name = entry.substr(0, entry.find(':'));
    if (!name.empty() && name != "xcb" && name.rfind("wayland", 0) != 0) return false;
    start = end + 1;
  }
  return true;
}

// Before the application object of a run that needs no window: with no desktop, the offscreen
// platform, on which Qt starts without one.
inline void ChooseOffscreenWithoutDesktop() {
  if (DesktopMissing()) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace kalvo
