/*
 * Each test drives a real modal dialog from inside the call that opens it. A test first queues an
 * action with WhenDialogShows, then makes the blocking call; the dialog's own event loop runs the
 * action, which reads the controls and closes the dialog. What the action notes in captured locals
 * is compared once the call has returned, together with its result. The fixture installs a
 * QtPrompter, so ShowMessage, AskBeforeWorkIsLost and AskForText reach these widgets.
 */
#include <gtest/gtest.h>
#include <sstream>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/ui/CFrage.h"
#include "core/ui/CFrageJaNein.h"
#include "core/ui/QtPrompter.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// Acts on the modal dialog once it is shown.
void WhenDialogShows(std::function<void(QDialog*)> act) {
  // A zero timer fires only when an event loop runs, here the loop of the dialog opened next, so
  // this must be called before the blocking call. The lambda keeps its own copy of act, because
  // the parameter is gone by the time the timer fires.
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    // A failed ASSERT leaves only this lambda: act is skipped, and the test goes on after the
    // dialog call.
    ASSERT_NE(w, nullptr);
    act(qobject_cast<QDialog*>(w));
  });
}

// The ids are Qt object names: "1" is the confirming button, "2" the refusing one.
QPushButton* Button(QDialog* d, const char* id) { return d->findChild<QPushButton*>(id); }

}  // namespace

class MessageDialog : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // Set after the base's set-up, so nothing done there can replace it.
    SetPrompter(std::make_shared<QtPrompter>());
  }
};

TEST_F(MessageDialog, QuestionButtonsAndEscape) {
  struct Case {
    const char* action;
    DialogResult expected;
  } cases[] = {{"1", DialogResult::Yes}, {"2", DialogResult::No}, {"esc", DialogResult::No}};
  for (const auto& c : cases) {
    std::string seenOk, seenCancel;
    bool cancelVisible = false;
    // Capturing by reference is sound because ShowMessage returns only after the dialog has
    // closed, while the locals are still alive.
    WhenDialogShows([&](QDialog* d) {
      seenOk = Button(d, "1")->text().toStdString();
      seenCancel = Button(d, "2")->text().toStdString();
      cancelVisible = Button(d, "2")->isVisible();
      if (std::string(c.action) == "esc")
        QTest::keyClick(d, Qt::Key_Escape);
      else
        Button(d, c.action)->click();
    });
    EXPECT_EQ(ShowMessage("Wollen Sie das Programm wirklich beenden?", MessageButtons::YesNo),
              c.expected)
        << c.action;
    // text() keeps the "&" that marks the shortcut letter, so it belongs to the expected string.
    EXPECT_EQ(seenOk, "&Ja");
    EXPECT_EQ(seenCancel, "&Nein");
    EXPECT_TRUE(cancelVisible);
  }
}

// Enter alone answers with the default button: "&Ja" for a plain question, "&Nein" for one
// that throws work away.
TEST_F(MessageDialog, EnterAloneKeepsTheWorkAQuestionWouldThrowAway) {
  struct Case {
    bool losesWork;
    const char* action;
    DialogResult expected;
  } cases[] = {{false, "enter", DialogResult::Yes}, {true, "enter", DialogResult::No},
               {true, "esc", DialogResult::No},     {true, "1", DialogResult::Yes}};
  for (const auto& c : cases) {
    std::string focused;
    WhenDialogShows([&](QDialog* d) {
      // Read before the key is sent, while the dialog still has its focus. If something other than
      // a push button has it, focused stays empty and the check below fails.
      if (auto* b = qobject_cast<QPushButton*>(d->focusWidget())) focused = b->text().toStdString();
      if (std::string(c.action) == "enter")
        QTest::keyClick(d, Qt::Key_Return);
      else if (std::string(c.action) == "esc")
        QTest::keyClick(d, Qt::Key_Escape);
      else
        Button(d, c.action)->click();
    });
    const DialogResult result = c.losesWork ? AskBeforeWorkIsLost("Die Eingaben gehen verloren.")
                                            : ShowMessage("Wirklich?", MessageButtons::YesNo);
    EXPECT_EQ(result, c.expected) << c.losesWork << " " << c.action;
    EXPECT_EQ(focused, c.losesWork ? "&Nein" : "&Ja") << c.action;
  }
}

TEST_F(MessageDialog, PlainMessageHasOneButtonAndShowsOneLinePerLineEnd) {
  // Starts as true, so the check also fails if the action never ran.
  bool cancelVisible = true;
  QString shown;
  WhenDialogShows([&](QDialog* d) {
    cancelVisible = Button(d, "2")->isVisible();
    shown = d->findChild<QPlainTextEdit*>("1281")->toPlainText();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  // Escape gives Cancel even though no cancel button is visible.
  EXPECT_EQ(ShowMessage("eins\ndrei\r\nvier"), DialogResult::Cancel);
  EXPECT_FALSE(cancelVisible);
  // Both "\n" and "\r\n" count as one line end: three words, three lines, no empty one between.
  EXPECT_EQ(shown, "eins\ndrei\nvier");
}

TEST_F(MessageDialog, BeepOnlyWhenConfigured) {
  // The counter is static and outlives a single test, so only the difference is compared.
  int before = CFrageJaNein::BeepCount();
  WhenDialogShows([](QDialog* d) { Button(d, "1")->click(); });
  ShowMessage("x");
  EXPECT_EQ(CFrageJaNein::BeepCount(), before);
  Config().BEEPON = 1;
  WhenDialogShows([](QDialog* d) { Button(d, "1")->click(); });
  ShowMessage("x");
  EXPECT_EQ(CFrageJaNein::BeepCount(), before + 1);
}

TEST_F(MessageDialog, TextPromptReturnsAnswerOnlyOnOk) {
  WhenDialogShows([](QDialog* d) {
    auto* e = d->findChild<QLineEdit*>("1087");
    e->setText("4711");
    Button(d, "1")->click();
  });
  auto a = AskForText("Kundennummer:", "1");
  EXPECT_EQ(a.result, DialogResult::Ok);
  EXPECT_EQ(a.text, "4711");
  WhenDialogShows([](QDialog* d) {
    // The typed text must be dropped on Cancel: the answer's text is empty, not "getippt".
    d->findChild<QLineEdit*>("1087")->setText("getippt");
    Button(d, "2")->click();
  });
  a = AskForText("Kundennummer:");
  EXPECT_EQ(a.result, DialogResult::Cancel);
  EXPECT_EQ(a.text, "");
}

// Shown messages reach standard error too (the journal when started from the launcher), once
// and on one line; questions and text prompts are no messages.
TEST_F(MessageDialog, ShownMessagesAlsoGoToStandardErrorOnce) {
  ::testing::internal::CaptureStderr();
  WhenDialogShows([](QDialog* d) { Button(d, "1")->click(); });
  ShowMessage("Die Datei 'x.db' kann nicht\r\ngeöffnet werden!");
  WhenDialogShows([](QDialog* d) { Button(d, "2")->click(); });
  ShowMessage("Wirklich löschen?", MessageButtons::YesNo);
  WhenDialogShows([](QDialog* d) { Button(d, "2")->click(); });
  AskForText("Kundennummer:");
  WhenDialogShows([](QDialog* d) { d->accept(); });
  SystemMessageBox("Ungültiges Parameterformat!");
  // Only our lines: the offscreen platform writes notes of its own.
  std::string ours;
  // Fetching the captured text also ends the capture.
  std::istringstream err(::testing::internal::GetCapturedStderr());
  // Only lines that begin with the prefix are kept. A message split over two lines would lose its
  // second half here and fail the comparison.
  for (std::string line; std::getline(err, line);)
    if (line.rfind("kalvo: ", 0) == 0) ours += line + "\n";
  EXPECT_EQ(ours,
            "kalvo: Die Datei 'x.db' kann nicht geöffnet werden!\n"
            "kalvo: Ungültiges Parameterformat!\n");
}

// A message opens over the window in front, never behind it: the report's progress box over the
// main window, or the main window alone.
TEST_F(MessageDialog, AMessageBelongsToTheWindowInFront) {
  QDialog main;
  main.setObjectName("main");
  QDialog progress(&main);
  progress.setObjectName("progress");
  progress.setWindowModality(Qt::WindowModal);
  std::vector<std::string> owners;
  // Notes the owner of the dialog, then rejects it so that the blocked call can return.
  auto record = [&](QDialog* d) {
    owners.push_back(d->parentWidget() ? d->parentWidget()->objectName().toStdString() : "none");
    d->reject();
  };
  QTimer::singleShot(0, [&] {
    // The main window's own loop, as the program runs it.
    WhenDialogShows(record);
    ShowMessage("Der Bericht wurde gespeichert.");
    progress.show();
    // Made active explicitly, so the test does not depend on the platform activating a window that
    // is merely shown.
    QApplication::setActiveWindow(&progress);
    WhenDialogShows(record);
    ShowMessage("Der Bericht wurde gespeichert.");
    WhenDialogShows(record);
    SystemMessageBox("Die PDF-Datei kann nicht angezeigt werden.");
    progress.hide();
    // Ends main.exec() below; without it the test would never return.
    main.reject();
  });
  main.exec();
  EXPECT_EQ(owners, (std::vector<std::string>{"main", "progress", "progress"}));
}
