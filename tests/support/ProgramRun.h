#pragma once
// Runs the real kalvo program offscreen in a folder of the test's, with its own HOME, instance
// channel and prompt transcript.
#include <QProcess>
#include <QStringList>
#include <string>
#include <vector>

namespace kalvo::test {

class ProgramRun {
 public:
  // folder: start folder and HOME; answers: dialog results for the scripted prompts.
  // environment: further "NAME=value" entries; program: another copy of kalvo to start.
  ProgramRun(const std::string& folder, QStringList args, const std::string& answers = {},
             const std::string& home = {}, const QStringList& environment = {},
             const std::string& program = {});
  ~ProgramRun();
  QProcess& Process() { return p_; }
  bool WaitForWindow(int timeoutMs = 10000);  // the main window answers on its channel
  std::optional<std::string> Request(const std::string& request, int timeoutMs = 2000);
  bool WaitForEnd(int timeoutMs = 10000);
  std::vector<std::string> Prompts() const;  // every text the program showed
  const std::string& Channel() const { return channel_; }

 private:
  QProcess p_;
  std::string folder_, channel_;
};

}  // namespace kalvo::test
