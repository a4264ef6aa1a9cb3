#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "OnlineTestSupport.h"
#include "app/automation/AutomationState.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/settings/SettingsCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "messaging/ui/COnline.h"
#include "messaging/ui/OnlineBrowser.h"
#include "messaging/ui/OnlineEngine.h"
#include "platform/InternetConnection.h"
#include "settings/ui/SettingsPageWidget.h"
#include "settings/ui/SettingsSheet.h"

using namespace kalvo;
using kalvo::test::PageServer;
using kalvo::test::WaitUntil;

namespace {

const std::string kNoConnection =
    "Bitte stellen Sie eine Internetverbindung her\r\nund klicken Sie danach auf den 'OK' Knopf!";

std::string Caption(COnline* w) { return w->windowTitle().toStdString(); }

// Whether the online window's engine ran when the main window was first drawn.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(COnline* online) : online_(online) {}
  bool painted = false;
  bool engineRan = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      engineRan = online_->BrowserAvailable();
    }
    return false;
  }

 private:
  COnline* online_;
};

}  // namespace

class OnlineWindow : public kalvo::test::OnlineTest {};

// The start-up asks for the -G document itself; the window's first page finds it asked for, with
// a working engine and without one.
TEST_F(OnlineWindow, FirstPageLoadsOnceAndTheAutomaticDocumentIsMadeOnce) {
  for (bool engine : {true, false}) {
    SCOPED_TRACE(engine ? "with the web engine" : "without it");
    ResetAllGlobals();
    Prompter().ClearTranscript();
    SetBrowserEngineAvailableForTest(engine);
    Options().autoDocumentCustomerNumber = 1003;
    Options().autoDocumentTemplatePath = Dir().File("Vorlagen/fehlt.QZR");
    const std::string missing =
        "Die Vorlagendatei '" + Dir().File("Vorlagen/fehlt.QZR") + "' konnte nicht gefunden werden!";
    int firstPages = 0;
    RunMainDialog(
        [&](CKentoDlg&) {
          QObject::connect(kalvo::OnlineWindow(), &COnline::FirstPageLoaded,
                           [&firstPages] { ++firstPages; });
        },
        [&](CKentoDlg& dlg) {
          COnline* w = kalvo::OnlineWindow();
          ASSERT_NE(w, nullptr);
          EXPECT_TRUE(w->Hidden());
          EXPECT_FALSE(w->isVisible());
          ASSERT_TRUE(WaitUntil([&] { return firstPages == 1 && Count(missing) == 1; }));
          EXPECT_EQ(w->BrowserAvailable(), engine);
          if (engine) {
            ASSERT_TRUE(WaitUntil([&] { return Caption(w) == "Online-Fenster  URL:"; }))
                << Caption(w);
            EXPECT_TRUE(w->Browser()->Url().toString().startsWith("res:///"));
          } else {
            auto* note = w->findChild<QLabel*>("1203");
            ASSERT_NE(note, nullptr);
            EXPECT_NE(note->text().indexOf("Qt WebEngine"), -1);
          }
          // A page loaded later is no first page.
          w->Navigate(w->BlankPageAddress(), false);
          WaitUntil([] { return false; }, 300);
          EXPECT_EQ(firstPages, 1);
          EXPECT_EQ(Count(missing), 1) << "the -G document is tried once per run";
          EXPECT_TRUE(dlg.Automation().autoDocumentPosted);
        });
  }
}

// The engine's helper processes this test process has started.
int EngineProcesses() {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (long pid; children >> pid;) {
      std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      n += std::getline(comm, name) && name.rfind("QtWebEngine", 0) == 0;
    }
  }
  return n;
}

// A run that ends by itself (-E) shows no page: its online window starts no engine, the first
// page still counts as loaded, and the engine comes only once the window is shown after all.
TEST_F(OnlineWindow, ARunThatEndsByItselfStartsNoEngineUntilTheWindowIsShown) {
  SetBrowserEngineAvailableForTest(true);
  Options().exitAfterAutomation = 1;
  const int enginesBefore = EngineProcesses();  // of earlier tests in this process
  RunMainDialog(
      // The window was made as for such a run; this one stays open for the test.
      [](CKentoDlg&) { Options().exitAfterAutomation = 0; },
      [&](CKentoDlg& dlg) {
        COnline* w = kalvo::OnlineWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));
        dlg.repaint();
        WaitUntil([] { return false; }, 300);
        EXPECT_FALSE(w->BrowserAvailable()) << "no engine after the window was drawn";
        EXPECT_LE(EngineProcesses(), enginesBefore) << "none of its own";
        w->Toggle(true);
        EXPECT_TRUE(w->BrowserAvailable()) << "shown, it starts";
        EXPECT_TRUE(WaitUntil([&] { return Caption(w) == "Online-Fenster  URL:"; })) << Caption(w);
        w->Toggle(false);
      });
}

// Without -G the first page still posts its command once; it makes nothing and says nothing.
TEST_F(OnlineWindow, FirstPageWithoutATemplateDocumentDoesNothing) {
  RunMainDialog([](CKentoDlg&) {},
                [&](CKentoDlg& dlg) {
                  std::vector<std::string> atStart = Prompts();
                  ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));
                  WaitUntil([] { return false; }, 200);
                  EXPECT_EQ(Prompts(), atStart);
                });
}

// The engine starts once the main window is on the screen; a check asked before that still runs
// when it has started.
TEST_F(OnlineWindow, TheEngineStartsAfterTheMainWindowIsDrawnAndDoesWhatItWasAsked) {
  const std::string root = Dir().File("web/");
  std::filesystem::create_directories(root);
  test::WriteBytes(root + "aktversion.html",
                   "<html><body>Aktuelle Version von Kalvento: 10.01a (100101)</body></html>");
  PageServer server(root);
  ASSERT_TRUE(server.Started());
  FixClock(20240301, 100000);
  std::unique_ptr<FirstPaint> watch;
  RunMainDialog(
      [&](CKentoDlg& dlg) {
        COnline* w = kalvo::OnlineWindow();
        ASSERT_NE(w, nullptr);
        watch = std::make_unique<FirstPaint>(w);
        dlg.installEventFilter(watch.get());
        Config().VERSIONSURL = server.Url("/aktversion.html");
        w->OnCheckVersionSilent();
      },
      [&](CKentoDlg& dlg) {
        COnline* w = kalvo::OnlineWindow();
        ASSERT_TRUE(WaitUntil([&] {
          auto r = server.Requests();
          return std::find(r.begin(), r.end(), "/aktversion.html?DATUM=20240301100000") != r.end();
        }));
        EXPECT_TRUE(watch->painted);
        EXPECT_FALSE(watch->engineRan) << "the engine started before the main window was drawn";
        EXPECT_TRUE(w->BrowserAvailable());
        EXPECT_TRUE(w->Hidden());
        dlg.removeEventFilter(watch.get());
      });
}

// Starting the engine holds the thread for a while: not while another window is open over the
// main window (it would stay black), only once that window has gone.
TEST_F(OnlineWindow, TheEngineWaitsWhileAnotherWindowIsOpen) {
  struct Case {
    const char* what;
    std::function<QWidget*(CKentoDlg&)> open;
  } cases[] = {
      {"the product panel beside a cell being edited",
       [](CKentoDlg& dlg) -> QWidget* {
         dlg.ProductLine().SetExtendedProductInput(true);
         dlg.TypeChoice().OnTypeInvoice();
         dlg.ItemGrid()->SetEntry(&ProductInput::quantity, "2");
         dlg.ItemGrid()->SetEntry(&ProductInput::description, "Beratung");
         dlg.ItemGrid()->OnAddProductLine();
         dlg.ItemGrid()->selectRow(0);
         dlg.OnCommand(cmd::GoToQuantity);  // Ctrl+M: the quantity cell
         QWidget* panel = dlg.ProductEntryPanel();
         WaitUntil([panel] { return panel->isVisible(); });
         return panel;
       }},
      {"a message box",
       [](CKentoDlg& dlg) -> QWidget* {
         auto* box = new QMessageBox(QMessageBox::Information, "kalvo", "Hinweis",
                                     QMessageBox::Ok, &dlg);
         box->setAttribute(Qt::WA_DeleteOnClose);
         box->setModal(true);
         box->show();
         return box;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<FirstPaint> watch;
    RunMainDialog(
        [&](CKentoDlg& dlg) {
          watch = std::make_unique<FirstPaint>(kalvo::OnlineWindow());
          dlg.installEventFilter(watch.get());
        },
        [&](CKentoDlg& dlg) {
          COnline* w = kalvo::OnlineWindow();
          ASSERT_TRUE(WaitUntil([&] { return watch->painted; }));
          ASSERT_FALSE(w->BrowserAvailable());
          QWidget* other = c.open(dlg);
          ASSERT_TRUE(other->isVisible());
          // Longer than the quiet moment it waits for and than its start at the latest.
          WaitUntil([] { return false; }, 3500);
          EXPECT_TRUE(other->isVisible());
          EXPECT_FALSE(w->BrowserAvailable()) << "the engine started while the window was open";
          other->close();
          EXPECT_TRUE(WaitUntil([&] { return w->BrowserAvailable(); }));
          dlg.removeEventFilter(watch.get());
        });
  }
}

// The version page on 127.0.0.1: a newer number starts the update, an equal one says so only when
// the update command asked, a "(" too early reads nothing.
TEST_F(OnlineWindow, VersionRuleOnALocalVersionPage) {
  const std::string root = Dir().File("web/");
  std::filesystem::create_directories(root);
  PageServer server(root);
  ASSERT_TRUE(server.Started());
  const std::string noNewer = "Derzeit ist keine neuere Version verfügbar!";
  const std::string newer = "Eine neuere Version ist verfügbar.\r\n";
  const std::string cancelled =
      "Der Start des Programmupdates wurde abgebrochen. Das Update wurde nicht eingespielt!";
  struct Case {
    const char* name;
    std::string body;
    bool requested;
    std::vector<std::string> prompts;
    bool flagAfter;
  } cases[] = {
      {"same version, menu check", "Aktuelle Version von Kalvento: 10.01a (100101)", false, {}, false},
      {"same version, asked by the update", "Aktuelle Version von Kalvento: 10.01a (100101)", true,
       {noNewer}, false},
      {"newer version", "Aktuelle Version von Kalvento: 10.01b (100102)", false, {newer, cancelled},
       false},
      {"bracket at position 10", "(100102) x Aktuelle Version von Kalvento:", true, {}, true},
  };
  RunMainDialog(
      [&](CKentoDlg&) { Config().VERSIONSURL = server.Url("/aktversion.html"); },
      [&](CKentoDlg& dlg) {
        COnline* w = kalvo::OnlineWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));
        int minute = 0;
        for (const Case& c : cases) {
          SCOPED_TRACE(c.name);
          Prompter().ClearTranscript();
          test::WriteBytes(root + "aktversion.html", "<html><head><title>Version</title></head><body>" +
                                                         c.body + "</body></html>");
          // Each check asks at its own moment, so no cache answers for the server.
          FixClock(20240301, 100000 + ++minute * 100);
          const std::string expected =
              "/aktversion.html?DATUM=20240301" + std::to_string(100000 + minute * 100);
          size_t before = server.Requests().size();
          w->m_versionCheckRequested = c.requested;
          // The update dialog that a newer version opens is cancelled.
          if (!c.prompts.empty() && c.prompts[0] == newer)
            test::WhenDialogOpens("157", [](QWidget* d) {
              d->findChild<QAbstractButton*>("2")->click();
            });
          dlg.OnCommand(cmd::CheckNewVersion);
          // The page at the moment's address (the engine may ask for a favicon besides).
          ASSERT_TRUE(WaitUntil([&] {
            auto r = server.Requests();
            return std::find(r.begin() + long(before), r.end(), expected) != r.end();
          }));
          // After a page with the version text the window goes back to its blank page.
          ASSERT_TRUE(WaitUntil([&] { return w->CurrentUrl().empty() && Prompts() == c.prompts; }))
              << (Prompts().empty() ? std::string("no prompt") : Prompts().back());
          EXPECT_EQ(w->m_versionCheckRequested, c.flagAfter);
          EXPECT_TRUE(w->Hidden()) << "the check runs in the hidden window";
        }
      });
}

// F8, F1, the update news and the about box's web button through the main dialog's commands.
TEST_F(OnlineWindow, HelpAndOnlineCommandsOfTheMainWindow) {
  const std::string root = Dir().File("web/");
  std::filesystem::create_directories(root);
  test::WriteBytes(root + "news.html", "<html><head><title>Neu</title></head><body>x</body></html>");
  test::WriteBytes(root + "home.html", "<html><head><title>Home</title></head><body>x</body></html>");
  test::WriteBytes(Dir().File("hilfe.htm"),
                   "<html><head><title>Hilfe zu Kalvento</title></head><body>Hilfe</body></html>");
  PageServer server(root);
  ASSERT_TRUE(server.Started());
  auto requested = [&](const std::string& path) {
    auto r = server.Requests();
    return std::find(r.begin(), r.end(), path) != r.end();
  };
  RunMainDialog(
      [&](CKentoDlg&) {
        Config().UPDATEINFOURL = server.Url("/news.html");
        Config().HOMEPAGEURL = server.Url("/home.html");
        Config().VERSIONSURL = server.Url("/aktversion.html");
      },
      [&](CKentoDlg& dlg) {
        COnline* w = kalvo::OnlineWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));

        dlg.OnCommand(cmd::ToggleOnlineWindow);  // F8
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->Hidden());
        dlg.OnCommand(cmd::ToggleOnlineWindow);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->Hidden());

        // Offline, the help asks for a connection once (for its blank page), though it is local.
        Prompter().ClearTranscript();
        SetInternetConnectionProbe([] { return false; });
        dlg.OnCommand(cmd::Help);  // F1
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Prompts(), (std::vector<std::string>{kNoConnection}));
        std::string help = "Online-Fenster 'Hilfe zu Kalvento' URL:file://" + Dir().File("hilfe.htm");
        EXPECT_TRUE(WaitUntil([&] { return Caption(w) == help; })) << Caption(w);

        // The window's own close item hides it; the silent check does nothing offline.
        for (QAction* a : w->findChild<QMenuBar*>("172")->actions())
          if (a->data().toInt() == cmd::OnlineHide) a->trigger();
        EXPECT_TRUE(w->Hidden());
        dlg.OnCommand(cmd::CheckCurrent);
        WaitUntil([] { return false; }, 300);
        EXPECT_FALSE(requested("/aktversion.html?DATUM=" + std::to_string(Clock::Now().Date()) +
                               std::to_string(Clock::Now().Time())));
        EXPECT_TRUE(w->CurrentUrl().find("hilfe.htm") != std::string::npos) << w->CurrentUrl();

        // The update news: shown at once, no connection prompt.
        Prompter().ClearTranscript();
        dlg.OnCommand(cmd::ShowUpdateInfo);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(WaitUntil([&] { return requested("/news.html"); }));
        EXPECT_TRUE(WaitUntil([&] { return Caption(w) == "Online-Fenster 'Neu' URL:" +
                                                             server.Url("/news.html"); }))
            << Caption(w);
        EXPECT_TRUE(Prompts().empty());

        // The about box's web button opens the home page in the online window.
        w->Toggle(false);
        EXPECT_TRUE(w->Hidden());
        test::WhenDialogOpens("100", [](QWidget* about) {
          about->findChild<QAbstractButton*>("1206")->click();
        });
        dlg.OnCommand(cmd::About);
        EXPECT_FALSE(w->Hidden());
        EXPECT_TRUE(WaitUntil([&] { return requested("/home.html"); }));
      });
}

// A data folder without hilfe.htm: F1 shows a German note in place of the engine's error page.
// The help page a first start ships, put there: F1 pressed in the online window itself shows it,
// with the everyday work in its sections.
TEST_F(OnlineWindow, HelpOfTheDataFolderAndItsGermanNoteWhenItIsMissing) {
  const std::string shipped = test::ProgramPath("StartDat") + "/hilfe.htm";
  ASSERT_TRUE(std::filesystem::exists(shipped)) << "the start data ship the help page";
  ASSERT_FALSE(std::filesystem::exists(Dir().File("hilfe.htm")));
  auto pageText = [](COnline* w) {
    auto text = std::make_shared<std::string>();
    auto done = std::make_shared<bool>(false);
    qobject_cast<QWebEngineView*>(w->Browser()->Widget())->page()->toPlainText([text, done](const QString& t) {
      *text = t.toStdString();
      *done = true;
    });
    WaitUntil([done] { return *done; });
    return *text;
  };
  RunMainDialog([](CKentoDlg&) {},
                [&](CKentoDlg& dlg) {
                  COnline* w = kalvo::OnlineWindow();
                  ASSERT_NE(w, nullptr);
                  ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));
                  dlg.OnCommand(cmd::Help);  // F1 in the main window
                  EXPECT_TRUE(WaitUntil([&] {
                    return Caption(w) == "Online-Fenster 'Hilfe nicht gefunden' URL:";
                  })) << Caption(w);
                  ASSERT_TRUE(w->BrowserAvailable());
                  // The caption follows the navigation; the page's text comes when it has loaded.
                  std::string note;
                  WaitUntil([&] {
                    note = pageText(w);
                    return note.find("Die Hilfeseite wurde nicht gefunden") != std::string::npos;
                  });
                  EXPECT_NE(note.find("Die Hilfeseite wurde nicht gefunden"), std::string::npos)
                      << note;
                  EXPECT_NE(note.find("hilfe.htm"), std::string::npos) << note;
                  EXPECT_EQ(note.find("ERR_FILE_NOT_FOUND"), std::string::npos) << note;

                  std::filesystem::copy_file(shipped, Dir().File("hilfe.htm"));
                  w->activateWindow();
                  ASSERT_TRUE(QTest::qWaitForWindowActive(w, 5000));
                  QTest::keyClick(w, Qt::Key_F1);
                  const std::string help =
                      "Online-Fenster 'Kalvento Hilfe' URL:file://" + Dir().File("hilfe.htm");
                  EXPECT_TRUE(WaitUntil([&] { return Caption(w) == help; })) << Caption(w);
                  std::string text;
                  WaitUntil([&] {
                    text = pageText(w);
                    return text.find("Einstellungen") != std::string::npos;
                  });
                  for (const char* section :
                       {"Dokumenttypen", "Einen Kunden finden", "Ein Produkt finden", "Speichern",
                        "Ausgabe: Drucken, PDF, E-Mail", "Die Übersicht und ihre Befehle",
                        "Einstellungen"})
                    EXPECT_NE(text.find(section), std::string::npos) << section;
                });
}

// The sender page's "Bestellformular ..." shows the letter service's form in the online window,
// without asking for a connection.
TEST_F(OnlineWindow, TheSenderPagesOrderFormOpensInTheOnlineWindow) {
  const std::string root = Dir().File("web/");
  std::filesystem::create_directories(root);
  test::WriteBytes(root + "anmeldung.pdf", "%PDF-1.4\n%%EOF\n");
  PageServer server(root);
  ASSERT_TRUE(server.Started());
  auto requested = [&](const std::string& path) {
    auto r = server.Requests();
    return std::find(r.begin(), r.end(), path) != r.end();
  };
  RunMainDialog([&](CKentoDlg&) { Config().BRIEFDIENSTANMELDUNG = server.Url("/anmeldung.pdf"); },
                [&](CKentoDlg& dlg) {
                  COnline* w = kalvo::OnlineWindow();
                  ASSERT_NE(w, nullptr);
                  ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));
                  SetInternetConnectionProbe([] { return false; });
                  Prompter().ClearTranscript();
                  bool clicked = false;
                  auto* timer = new QTimer(qApp);
                  timer->setInterval(20);
                  QObject::connect(timer, &QTimer::timeout, [&, timer] {
                    auto* sheet = qobject_cast<SettingsSheet*>(QApplication::activeModalWidget());
                    if (!sheet) return;
                    timer->stop();
                    timer->deleteLater();
                    sheet->Page(0)->findChild<QPushButton*>("1264")->click();
                    clicked = true;
                    EXPECT_FALSE(w->Hidden());
                    EXPECT_TRUE(WaitUntil([&] { return requested("/anmeldung.pdf"); }));
                    sheet->findChild<QPushButton*>("2")->click();
                  });
                  timer->start();
                  dlg.OnCommand(cmd::ConfigurationSettings);
                  EXPECT_TRUE(clicked);
                  EXPECT_EQ(Count(kNoConnection), 0);
                });
}
