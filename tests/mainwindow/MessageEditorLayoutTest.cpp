// The message editor grows over the overview while the user types in it and gives the room back
// afterwards, also when the letter was saved in between.
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/controls/WindowLayout.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

// Compares the places of four controls before, during and after the message editor grows, once
// through real typing and once through direct calls of the layout. Each test keeps a snapshot from
// Now() as its yardstick. It has to be taken after the document type is chosen and before the
// editor grows, because both of these can move the controls.
class MessageEditorLayout : public test::RunningWindow {
 protected:
  struct Places {
    QRect list, status, group, editor;
  };
  Places Now() {
    return {Dlg().Control(idc::SelectionList)->geometry(), Dlg().Control(idc::StatusLine)->geometry(),
            Dlg().Control(idc::MessageGroup)->geometry(), Dlg().Control(idc::MessageEditor)->geometry()};
  }
};

TEST_F(MessageEditorLayout, AfterSavingALetterTheOverviewAndTheListsComeBack) {
  Start();
  Places before;
  bool ran = RunSteps({
      Do([&] {
        Dlg().TypeChoice().OnTypeLetter();
        Dlg().ControlAs<QLineEdit>(idc::Recipient2)->setText("Sophie Größwang");
        Dlg().ControlAs<QLineEdit>(idc::Subject)->setText("Angebot");
        // Taken before the focus and the keys: the first step ends with the editor already grown.
        before = Now();
        QTextEdit* text = Dlg().MessageEditor();
        text->setFocus();
        QTest::keyClicks(text, "Sehr geehrte Frau Berger");
      }),
      Do([&] {
        EXPECT_FALSE(Dlg().Overview()->isVisible()) << "typing grows the editor over the overview";
        // The status line moves up by exactly 172 pixels, from y 500 to 328 for instance.
        EXPECT_EQ(Dlg().Control(idc::StatusLine)->y(), before.status.y() - 172);
        // F2 goes to the editor itself, so the letter is saved while the editor is still grown.
        QTest::keyClick(Dlg().MessageEditor(), Qt::Key_F2);
      }),
      Do([&] {
        // A key in another field gives the room back.
        QLineEdit* name = Dlg().ControlAs<QLineEdit>(idc::Recipient2);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_End);
      }),
      Do([&] {
        EXPECT_TRUE(Dlg().Overview()->isVisible());
        Places after = Now();
        EXPECT_EQ(after.list, before.list);
        EXPECT_EQ(after.status, before.status);
        EXPECT_EQ(after.group, before.group);
        EXPECT_EQ(after.editor, before.editor);
      }),
  });
  EXPECT_TRUE(ran);
  bool saved = false;
  // One line of the log is enough, wherever it stands among the others.
  for (const std::string& t : LogTexts()) saved |= t.find("wurde gespeichert") != std::string::npos;
  EXPECT_TRUE(saved) << "the letter was stored";
}

TEST_F(MessageEditorLayout, GrowingTwiceOrGivingBackTwiceChangesNothingTheSecondTime) {
  Start();
  Dlg().TypeChoice().OnTypeEmail();
  const Places normal = Now();
  // Giving back room that was never taken must not shift the list.
  Dlg().Arrangement().LayoutMessageEditor(false);
  EXPECT_EQ(Now().list, normal.list);
  Dlg().Arrangement().LayoutMessageEditor(true);
  const Places grown = Now();
  EXPECT_EQ(grown.status.y(), normal.status.y() - 172);
  EXPECT_LT(grown.list.bottom(), Dlg().Control(idc::StatusGroup)->y())
      << "the list ends above the status line";
  EXPECT_EQ(grown.list.top(), normal.list.top());
  // A second shift would add up to 344 pixels.
  Dlg().Arrangement().LayoutMessageEditor(true);
  EXPECT_EQ(Now().list, grown.list);
  EXPECT_EQ(Now().editor, grown.editor);
  // Another type's panels while grown: the lists are back where they were.
  Dlg().TypeChoice().OnTypeInvoice();
  EXPECT_EQ(Now().list, normal.list);
  EXPECT_EQ(Now().status, normal.status);
  // isHidden asks for the overview's own flag, so the check doesn't depend on the window being on
  // the screen.
  EXPECT_FALSE(Dlg().Overview()->isHidden());
}

}  // namespace
}  // namespace kalvo
