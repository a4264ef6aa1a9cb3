#pragma once
// The downloader's application object: it runs the dialog, and the program ends with it.
#include <string>
#include <vector>

namespace kalvoupd {

class CUpdateDownloadApp {
 public:
  // args: the program's words after its name. Returns false: there is no message loop after
  // the dialog.
  bool InitInstance(const std::vector<std::string>& args);
  // The program's exit code: started with an update's two words, 0 only when the update was
  // installed, else 1; a download by hand installs nothing and ends with 0.
  int ExitCode() const { return m_exitCode; }

 private:
  int m_exitCode = 0;
};

}  // namespace kalvoupd
