#pragma once
// Steps of the start-up owned by other subjects (profiles, event log, value table, overview,
// printers, automation). Each subject installs its step; a missing one does nothing.
#include <functional>
#include <string>

namespace kalvo {

class CKentoDlg;

struct StartupSteps {
  std::function<void(CKentoDlg&)> refillOverview = [](CKentoDlg&) {};
  // Shutdown: offer to send unsent e-mail copies; log the client out / stop the server socket.
  std::function<void(CKentoDlg&)> unsentCopies = [](CKentoDlg&) {};
  std::function<void(CKentoDlg&)> networkLogout = [](CKentoDlg&) {};
  // Start-up in multi-user operation: the server starts listening or the client logs in.
  std::function<void(CKentoDlg&)> networkStart = [](CKentoDlg&) {};

};

StartupSteps& StartupHooks();

}  // namespace kalvo
