#pragma once
// Steps of the start-up owned by other subjects (profiles, event log, value table, overview,
// printers, automation). Each subject installs its step; a missing one does nothing.
#include <functional>
#include <string>

namespace kalvo {

class CKentoDlg;

struct StartupSteps {
  std::function<void()> openEventLog = [] {};
  // Lists the profiles, builds the profile menu and loads the -K choice; false ends the start.
  std::function<bool(CKentoDlg&)> loadProfiles = [](CKentoDlg&) { return true; };
  std::function<void(CKentoDlg&, int)> loadProfile = [](CKentoDlg&, int) {};
  std::function<void()> defaultPeriod = [] {};
  std::function<void(CKentoDlg&)> fillCountries = [](CKentoDlg&) {};
  std::function<void(CKentoDlg&)> afterTitle = [](CKentoDlg&) {};
  std::function<void(CKentoDlg&)> afterStartup = [](CKentoDlg&) {};
  std::function<void(CKentoDlg&)> refillOverview = [](CKentoDlg&) {};
  std::function<void()> flushLog = [] {};
  // Shutdown: offer to send unsent e-mail copies; log the client out / stop the server socket.
  std::function<void(CKentoDlg&)> unsentCopies = [](CKentoDlg&) {};
  std::function<void(CKentoDlg&)> networkLogout = [](CKentoDlg&) {};
  // Log viewer, log by mail, test mail.
  std::function<void(CKentoDlg&)> showLog = [](CKentoDlg&) {};
  std::function<void(CKentoDlg&, const std::string&)> mailLog = [](CKentoDlg&, const std::string&) {};
  std::function<void(CKentoDlg&)> testMail = [](CKentoDlg&) {};
  // Stores a value of the per-profile value table.
  std::function<void(int, const std::string&)> storeValue = [](int, const std::string&) {};
};

StartupSteps& StartupHooks();

}  // namespace kalvo
