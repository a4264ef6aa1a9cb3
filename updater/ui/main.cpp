#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/DesktopReach.h"
#include "updater/UpdaterCommandLine.h"
#include "updater/ui/CUpdateDownloadApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Before the window and before a running kalvo is asked to end: these need neither.
  if (auto answer = kalvoupd::InformationAnswer(words)) {
    std::FILE* out = answer->exitCode == 0 ? stdout : stderr;
    std::fputs(answer->text.c_str(), out);
    return std::fflush(out) == 0 ? answer->exitCode : 1;
  }
  // Qt aborts where its window system is missing; the downloader's window cannot go without one.
  if (kalvo::DesktopMissing()) {
    std::fputs(
        "kalvoupd: Das Update braucht eine grafische Oberfläche (X11 oder Wayland), hier ist "
        "keine: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("kalvoupd");
  kalvoupd::CUpdateDownloadApp theApp;
  theApp.InitInstance(words);
  return theApp.ExitCode();
}
