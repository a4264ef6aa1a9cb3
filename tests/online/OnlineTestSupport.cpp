#include "OnlineTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "core/CommandIds.h"
#include "core/log/EventLog.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "messaging/ui/OnlineBrowser.h"
#include "platform/InternetConnection.h"

namespace kalvo::test {

PageServer::PageServer(const std::string& root) {
  // The server ends with the test program however that ends (a crash, a time-out's kill).
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process_.setProgram("python3");
  process_.setArguments({"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                         QString::fromStdString(root)});
  process_.start();
  if (!process_.waitForStarted(10000)) return;
  QRegularExpression served("port (\\d+)");
  // A loaded machine can take many seconds to start Python; the bound is time, not tries.
  QElapsedTimer waited;
  waited.start();
  while (port_ == 0 && waited.elapsed() < 60000 && process_.state() == QProcess::Running) {
    process_.waitForReadyRead(100);
    auto m = served.match(QString::fromUtf8(process_.peek(4096)));
    if (m.hasMatch()) port_ = m.captured(1).toInt();
  }
}

PageServer::~PageServer() {
  process_.kill();
  process_.waitForFinished(5000);
}

std::string PageServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> PageServer::Requests() {
  log_ += process_.readAllStandardError().toStdString();
  std::vector<std::string> paths;
  QRegularExpression get("\"GET (\\S+) HTTP");
  auto it = get.globalMatch(QString::fromStdString(log_));
  while (it.hasNext()) paths.push_back(it.next().captured(1).toStdString());
  return paths;
}

bool WaitUntil(const std::function<bool()>& condition, int boundMs) {
  for (int waited = 0; waited < boundMs; waited += 20) {
    if (condition()) return true;
    QTest::qWait(20);
  }
  return condition();
}

void WhenDialogOpens(const std::string& objectName, const std::function<void(QWidget*)>& answer) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, objectName, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName().toStdString() != objectName) return;
    timer->stop();
    timer->deleteLater();
    answer(modal);
  });
  timer->start();
}

void OnlineTest::SetUp() {
  KalvoTest::SetUp();
  WriteMinimalDataFolder(Dir().Path());
  // The machine's own network state never decides a test; the ones about it set it.
  SetInternetConnectionProbe([] { return true; });
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
}

void OnlineTest::TearDown() {
  SetInternetConnectionProbe(nullptr);
  SetBrowserEngineAvailableForTest(std::nullopt);
  CloseLogTable();
  KalvoTest::TearDown();
}

void OnlineTest::RunMainDialog(const std::function<void(CKentoDlg&)>& prepare,
                               const std::function<void(CKentoDlg&)>& inside) {
  CKentoDlg dlg;
  ASSERT_TRUE(dlg.OnInitDialog());
  // The overview is filled right after the window's first paint, which comes after the test
  // has begun inside the loop: filled now, as the instance channel's row answer does.
  dlg.Refill().RunWaiting();
  prepare(dlg);
  QTimer::singleShot(0, &dlg, [&dlg, inside] {
    inside(dlg);
    dlg.OnCommand(cmd::Exit);
  });
  dlg.exec();
}

std::vector<std::string> OnlineTest::Prompts() const {
  std::vector<std::string> texts;
  for (const auto& r : const_cast<OnlineTest*>(this)->Prompter().Transcript()) texts.push_back(r.text);
  return texts;
}

int OnlineTest::Count(const std::string& prompt) const {
  int n = 0;
  for (const std::string& t : Prompts()) n += t == prompt;
  return n;
}

}  // namespace kalvo::test
