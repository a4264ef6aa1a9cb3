#include "mainwindow/RunningWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/log/EventLog.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"
#include "support/OverviewRefillWait.h"

namespace kalvo::test {
namespace {

// Before the application exists: these tests run on two screens side by side.
const bool g_twoScreens = [] {
  ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KALVO_SOURCE_DIR "/tests/mainwindow/screens.json", 1);
  return true;
}();

}  // namespace

void RunningWindow::SetUp() {
  KalvoTest::SetUp();
  namespace fs = std::filesystem;
  // The data folder a first start makes from the start data.
  fs::copy(ProgramPath("StartDat"), Dir().Path(), fs::copy_options::recursive);
  fs::create_directories(Dir().File("DocData"));
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  fs::create_directories(Dir().File("printed"));
  SetPrinterBackend(std::make_shared<PdfFilePrinterBackend>(Dir().File("printed/"),
                                                            std::vector<std::string>{"PDF"}));
}

void RunningWindow::TearDown() {
  dlg_.reset();
  CloseLogTable();
  SetPrinterBackend(nullptr);
  KalvoTest::TearDown();
}

CKentoDlg& RunningWindow::Start(QScreen* screen) {
  dlg_ = std::make_unique<CKentoDlg>();
  if (screen) dlg_->setScreen(screen);
  dlg_->OnInitDialog();
  // The overview is filled right after the window's first paint; the steps read its rows from
  // the first one on, which comes before that paint, so it is filled now, as the instance
  // channel's row answer does.
  dlg_->Refill().RunWaiting();
  return *dlg_;
}

bool RunningWindow::Refilled() { return WaitForOverviewRefill(*dlg_); }

bool RunningWindow::RunSteps(std::vector<Step> steps) {
  // The dialog's loop runs once: its end is the program's.
  if (runs_++ > 0) {
    ADD_FAILURE() << "the dialog's loop has already ended";
    return false;
  }
  auto remaining = std::make_shared<std::vector<Step>>(std::move(steps));
  auto next = std::make_shared<std::function<void()>>();
  auto tries = std::make_shared<int>(0);
  auto refills = std::make_shared<int>(0);
  loopRan_ = false;
  CKentoDlg* dlg = dlg_.get();
  *next = [this, dlg, remaining, next, tries, refills] {
    if (remaining->empty()) {
      loopRan_ = true;
      // The run is over, not a user's work: the close box has nothing to ask about.
      dlg->Document().KeepAsStored(dlg->Document().Stored());
      dlg->OnClose();
      return;
    }
    // A step comes once the rows a step before it asked for are shown.
    if (dlg->Refill().Running() && ++*refills < 6000) {
      QTimer::singleShot(10, dlg, *next);
      return;
    }
    *refills = 0;
    if (!remaining->front()()) {
      if (++*tries > 500) {
        ADD_FAILURE() << "a step never got done";
        dlg->Document().KeepAsStored(dlg->Document().Stored());
        dlg->OnClose();
        return;
      }
      QTimer::singleShot(10, dlg, *next);
      return;
    }
    *tries = 0;
    remaining->erase(remaining->begin());
    QTimer::singleShot(0, dlg, *next);
  };
  // Shortcuts reach an active window only.
  QTimer::singleShot(0, dlg, [dlg] {
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg, 300);
  });
  QTimer::singleShot(0, dlg, *next);
  dlg->exec();
  // The chain holds itself; break the cycle.
  *next = nullptr;
  return loopRan_;
}

void RunningWindow::WhenDialogOpens(std::function<void(QDialog&)> inside) {
  dialogOpened_ = false;
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [this, poll, tries, inside] {
    QDialog* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QDialog*>(w);
      if (d && d != dlg_.get() && d->isVisible() && d->objectName() != "218") found = d;
    }
    if (!found && ++*tries < 500) return;
    poll->stop();
    poll->deleteLater();
    if (!found) return;
    dialogOpened_ = true;
    inside(*found);
    if (found->isVisible()) found->reject();
  });
  poll->start(10);
}

void RunningWindow::Click(int controlId, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QWidget* w = dlg_->Control(controlId);
  ASSERT_NE(w, nullptr) << controlId;
  QTest::mouseClick(w, button, modifiers, w->rect().center());
}

void RunningWindow::Settle() {
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void RunningWindow::SaveDocument(int type, const char* name) {
  dlg_->View().SetDocumentType(type);
  dlg_->ItemGrid()->setRowCount(0);
  dlg_->ControlAs<QLineEdit>(idc::Recipient2)->setText(name);
  dlg_->ControlAs<QLineEdit>(idc::Town)->setText("Wien");
  dlg_->ItemGrid()->SetEntry(&ProductInput::quantity, "1");
  dlg_->ItemGrid()->SetEntry(&ProductInput::description, "Beratung");
  dlg_->ItemGrid()->SetEntry(&ProductInput::price, "100");
  dlg_->ItemGrid()->OnAddProductLine();
  dlg_->ActionFor(cmd::SaveDocument)->trigger();
}

void RunningWindow::TypeIntoCell(std::vector<Step>& steps, Qt::Key goTo, std::string typed) {
  steps.push_back(Do([this, goTo] { QTest::keyClick(&Dlg(), goTo, Qt::ControlModifier); }));
  steps.push_back(Until([this] { return Dlg().Control(idc::CellEditor)->isVisible(); }));
  steps.push_back(Do([this, typed] {
    QWidget* editor = Dlg().Control(idc::CellEditor);
    // Ctrl+A is the program's key (to the address list): the cell's text is marked by keys.
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(editor, QString::fromStdString(typed));
    QTest::keyClick(editor, Qt::Key_Escape);  // ends the edit
  }));
}

std::vector<std::string> RunningWindow::LogTexts() { return EventLogTexts(Dir().Path()); }

std::vector<std::string> RunningWindow::Messages() {
  std::vector<std::string> out;
  for (const auto& r : Prompter().Transcript()) out.push_back(r.text);
  return out;
}

}  // namespace kalvo::test
