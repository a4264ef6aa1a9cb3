// Alt+M in the running main window on the start data: the count of letters written stays in
// the status line once the overview has been refilled and the loop has gone on.
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/output/DunningCommands.h"
#include "core/Vocabulary.h"
#include "app/ui/overview/OverviewPart.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class DunningStatus : public test::RunningWindow {
 protected:
  std::string Status() { return Dlg().StatusLine()->text().toStdString(); }
};

TEST_F(DunningStatus, TheCountOfLettersStaysInTheStatusLine) {
  FixClock(20260314, 101500);
  Start();
  const std::string count = "2 Mahnung(en) wurden generiert.";
  int idleRounds = 0;
  std::vector<std::string> seen;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        SaveDocument(kInvoice, "Huber Franz");
        SaveDocument(kInvoice, "Maier Anna");
        ASSERT_EQ(Dlg().Overview()->RowCount(), 2);
        // Two months on, both are far past their term and the first stage's days.
        FixClock(20260515, 90000);
      }),
      Until([&] { return QApplication::activeWindow() == &Dlg(); }),
      Do([&] {
        // Alt+M as the user presses it.
        QTest::keyClick(&Dlg(), Qt::Key_M, Qt::AltModifier);
        seen.push_back(Status());
      }),
      // The loop goes on: queued events, the panel's idle ticks, a paint of the window.
      Until([&] {
        Dlg().OnTimer(2);
        Dlg().repaint();
        seen.push_back(Status());
        return ++idleRounds >= 5;
      }),
      Do([&] {
        EXPECT_EQ(Dlg().DocumentType(), kDunning1) << "the editor shows the letters' type";
        EXPECT_GT(Dlg().Overview()->RowCount(), 2) << "the letters joined the overview";
      }),
  }));
  ASSERT_FALSE(seen.empty());
  for (const std::string& text : seen) EXPECT_EQ(text, count);
}

}  // namespace
}  // namespace kalvo
