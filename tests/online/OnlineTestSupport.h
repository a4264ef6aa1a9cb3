#pragma once
// The online tests' world: the real main dialog started in a data folder of the test's and run
// in exec(), and pages served by python3 -m http.server on 127.0.0.1.
#include <QProcess>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/frame/CKentoDlg.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class PageServer {
 public:
  explicit PageServer(const std::string& root);
  ~PageServer();
  bool Started() const { return port_ > 0; }
  std::string Url(const std::string& path) const;  // path with leading "/"
  // The request paths so far (with their queries), in order.
  std::vector<std::string> Requests();

 private:
  QProcess process_;
  std::string log_;
  int port_ = 0;
};

// Waits in the event loop until the condition holds; false when it did not within the bound.
bool WaitUntil(const std::function<bool()>& condition, int boundMs = 20000);

// Answers the next modal dialog with that object name once it is up.
void WhenDialogOpens(const std::string& objectName, const std::function<void(QWidget*)>& answer);

class OnlineTest : public KalvoTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the main dialog in the data folder, lets prepare set what the profile left, then runs
  // inside while exec() runs and ends the program through the exit command.
  void RunMainDialog(const std::function<void(CKentoDlg&)>& prepare,
                     const std::function<void(CKentoDlg&)>& inside);
  std::vector<std::string> Prompts() const;
  int Count(const std::string& prompt) const;
};

}  // namespace kalvo::test
