#pragma once
// Whether the desktop session has a message bus to reach. Without one no global menu can take
// the window's menu, and asking for it makes the bus library try to start a bus of its own.
#include <string>

namespace kalvo {

// The bus the session names (address), or the user's bus socket in runtimeFolder
// (XDG_RUNTIME_DIR); either may be empty.
bool SessionBusNamed(const std::string& address, const std::string& runtimeFolder);

// The same for this process's environment.
bool SessionBusNamed();

}  // namespace kalvo
