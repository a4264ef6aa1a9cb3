// The help tips and hints under a real mouse: a tip follows the pointer from control to control,
// also onto a control it covers, and leaves where no control has one; the empty grid's hint lets
// the click it asks for through to the grid.
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class HelpTips : public test::RunningWindow {
 protected:
  // The centre of a control in the window's coordinates, as the window system reports a pointer.
  QPoint Centre(int id) {
    QWidget* c = Dlg().Control(id);
    return c->mapTo(Dlg().window(), c->rect().center());
  }
  QWindow* Window() { return Dlg().window()->windowHandle(); }
};

TEST_F(HelpTips, TheTipFollowsTheMouse) {
  Start();
  ASSERT_TRUE(RunSteps({Do([&] {
    Dlg().TypeChoice().OnTypeInvoice();
    ASSERT_TRUE(Dlg().Arrangement().TipsShown()) << "the start profile has the tips on";
    CMFECToolTip* tips = Dlg().ToolTip();
    struct Case {
      int over;
      int tip;  // 0: no tip
    };
    // The name line lies under the tip of the search edit; the name label has no tip.
    const Case cases[] = {{idc::Search, idc::Search},
                          {idc::Recipient2, idc::Recipient2},
                          {idc::ConditionsButton, idc::ConditionsButton},
                          {idc::NameLabel, 0},
                          {idc::SearchButton, idc::SearchButton}};
    for (const Case& c : cases) {
      if (c.over == idc::Recipient2) {
        QRect tip(tips->mapTo(Dlg().window(), QPoint(0, 0)), tips->size());
        ASSERT_TRUE(tip.contains(Centre(idc::Recipient2))) << "the tip of 1001 covers 1015";
      }
      QTest::mouseMove(Window(), Centre(c.over));
      EXPECT_EQ(tips->TipShown(), c.tip != 0) << "over " << c.over;
      EXPECT_EQ(tips->CurrentControl(), c.tip) << "over " << c.over;
    }
  })}));
}

TEST_F(HelpTips, BothHintsAreThereOnceTheStartIsOver) {
  Start();
  ASSERT_TRUE(RunSteps({Do([&] {
    ASSERT_TRUE(Dlg().Arrangement().TipsShown()) << "the start profile has the tips on";
    EXPECT_TRUE(Dlg().Control(idc::GridHint)->isVisible()) << "the overview's refill keeps it";
    EXPECT_TRUE(Dlg().Control(idc::OverviewHint)->isVisible());
  })}));
}

TEST_F(HelpTips, AClickOnTheEmptyGridsHintStartsTheFirstLine) {
  Start();
  ASSERT_TRUE(RunSteps({Do([&] {
    Dlg().TypeChoice().OnTypeInvoice();
    Dlg().ItemGrid()->setRowCount(0);
    Dlg().Arrangement().ShowGridHint(true);
    ASSERT_TRUE(Dlg().Control(idc::GridHint)->isVisible());
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, Centre(idc::GridHint));
    EXPECT_EQ(Dlg().ItemGrid()->rowCount(), 1) << "the press reached the empty grid";
    EXPECT_FALSE(Dlg().Control(idc::GridHint)->isVisible()) << "the grid has the focus, the hint goes";
  })}));
}

// A dialog opened over the window takes the tip away: no mouse move reaches the window then.
TEST_F(HelpTips, ATipGoesWhenADialogOpens) {
  Start();
  bool shownAtOpen = true;
  ASSERT_TRUE(RunSteps({
      Do([&] { Dlg().TypeChoice().OnTypeInvoice(); }),
      Until([&] { return Dlg().isActiveWindow(); }),
      Do([&] {
        QTest::mouseMove(Window(), Centre(idc::ConditionsButton));
        ASSERT_TRUE(Dlg().ToolTip()->TipShown());
        WhenDialogOpens([&](QDialog& d) {
          // The window hears that it lost the focus some events after the dialog is active.
          EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 20000));
          auto shown = [&] { return Dlg().ToolTip()->TipShown() && Dlg().ToolTip()->isVisible(); };
          for (int i = 0; i < 400 && shown(); ++i) QTest::qWait(25);
          shownAtOpen = shown();
        });
        Dlg().ActionFor(cmd::ChooseDisplayPeriodKey)->trigger();  // the display period
        EXPECT_TRUE(DialogOpened());
        EXPECT_FALSE(shownAtOpen) << "the tip stayed over the window";
      }),
  }));
}

}  // namespace
}  // namespace kalvo
