#pragma once
// Whether the desktop session's message bus can be reached. Where it cannot, the bus library
// still forks the program to try to start one at the first look for it.
#include <string>

namespace kalvo {

// The bus the session names (address), the user's bus socket in runtimeFolder
// (XDG_RUNTIME_DIR), or dbus-launch in one of the folders of searchPath (PATH), which finds or
// starts the bus of the X display; any may be empty.
bool SessionBusReachable(const std::string& address, const std::string& runtimeFolder,
                         const std::string& searchPath);

// The same for this process's environment.
bool SessionBusReachable();

}  // namespace kalvo
