#pragma once
// Steps of the start-up and shutdown owned by other subjects (overview, network), kept as
// function objects because tests replace them. Each subject installs its step; a missing one
// does nothing.
#include <functional>
#include <string>

namespace kalvo {

class CKentoDlg;

struct StartupSteps {
  // The overview filled again from the store.
  std::function<void(CKentoDlg&)> refillOverview = [](CKentoDlg&) {};
  // Shutdown: log the client out / stop the server socket.
  std::function<void(CKentoDlg&)> networkLogout = [](CKentoDlg&) {};
  // Start-up in multi-user operation: the server starts listening or the client logs in.
  std::function<void(CKentoDlg&)> networkStart = [](CKentoDlg&) {};
};

StartupSteps& StartupHooks();

}  // namespace kalvo
