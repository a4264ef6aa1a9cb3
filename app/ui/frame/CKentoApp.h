#pragma once
// The application object: command line, single instance, multi-user switch, main dialog, or an
// unattended run without it.
#include <string>
#include <vector>

namespace kalvo {

struct OsVersionInfo {
  std::string system;   // uname: sysname and release
  bool administrator = false;
};
OsVersionInfo& OsVersion();

class CKentoApp {
 public:
  // Runs the start sequence and the main dialog; false always, as the framework expects: the
  // program ends when the main dialog's loop returns.
  bool InitInstance(const std::vector<std::string>& args);
  // The program's exit code: 0, or with -E the outcome of the run (RunOutcome).
  int ExitInstance();
  // 1 when no other instance runs; 0 after the running one was brought to the front.
  int ActivateRunningInstance();
  void DetectOsVersion();

  bool MultiUserEnabled() const { return m_multiUser; }

 private:
  // An unattended run that needs no window: its steps, with the instance channel and the
  // signals as the window would take them.
  void RunWithoutWindow();

  bool m_multiUser = false;
  int m_exitCode = 0;
};

}  // namespace kalvo
