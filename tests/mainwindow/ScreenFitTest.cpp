// The main window on the screen it opens on: it fits, frame included, and the item grid shows
// every column of an invoice and of a dunning letter without scrolling.
#include <QGuiApplication>
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/ui/editor/EditorView.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/CommandIds.h"
#include "app/ui/controls/WindowLayout.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

// Starts the dialog on the screen whose index is the test parameter and measures it from steps
// inside the modal loop, so layout is checked on a window that is up. Each test first looks up the
// screen, then calls Start and then RunSteps once. The steps capture locals by reference, which
// holds because RunSteps returns only after the loop has ended.
class ScreenFit : public test::RunningWindow, public ::testing::WithParamInterface<int> {};

// The sum is compared with the viewport's width, which leaves out the grid's frame, row header and
// scroll bar, so it is measured against the room the columns really have.
int VisibleColumnsWidth(QTableWidget* grid) {
  int width = 0;
  for (int c = 0; c < grid->columnCount(); ++c)
    if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
  return width;
}

TEST_P(ScreenFit, TheWindowFitsItsScreenAndTheGridItsColumns) {
  QList<QScreen*> screens = QGuiApplication::screens();
  // Stops the test before the index below could run past a shorter list.
  ASSERT_EQ(screens.size(), 2) << "the test runs on two offscreen screens";
  QScreen* screen = screens[GetParam()];
  Start(screen);
  bool ran = RunSteps({
      Do([&] {
        const QRect avail = screen->availableGeometry();
        EXPECT_TRUE(avail.contains(Dlg().frameGeometry()))
            << "frame " << Dlg().frameGeometry().width() << "x" << Dlg().frameGeometry().height()
            << " on " << avail.width() << "x" << avail.height();
        // Together with the containment above this gives a band: with 1024 pixels available the
        // frame must be 1014 to 1024 high.
        EXPECT_GE(Dlg().frameGeometry().height(), avail.height() - 10) << "it takes the screen";
        EXPECT_EQ(Dlg().Arrangement().MaxWindowHeight(), avail.height());
        // Both types are set in the same window, so the second pass also covers the columns after
        // a switch.
        for (int type : {0, 1}) {
          Dlg().View().SetDocumentType(type);
          QTableWidget* grid = Dlg().ItemGrid();
          EXPECT_LE(VisibleColumnsWidth(grid), grid->viewport()->width()) << "type " << type;
          EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "type " << type;
        }
        // The controls of the editor column stay left of the selection list.
        EXPECT_LT(Dlg().Control(idc::FinalAmountGroup)->geometry().right(),
                  Dlg().Control(idc::SelectionList)->x());
        EXPECT_LT(Dlg().Control(idc::SearchProductButton)->geometry().right(),
                  Dlg().Control(idc::SelectionList)->x());
        EXPECT_LE(Dlg().Overview()->geometry().bottom(),
                  Dlg().Control(idc::StatusLine)->parentWidget()->height());
      }),
  });
  EXPECT_TRUE(ran);
}

TEST_P(ScreenFit, AWindowManagerTakingRoomForItsTitleBarCutsNoList) {
  // value() gives a null pointer for an index past the list, which the assertion then catches.
  QScreen* screen = QGuiApplication::screens().value(GetParam());
  ASSERT_NE(screen, nullptr);
  Start(screen);
  bool ran = RunSteps({
      // A title bar the window's own frame did not count: 19 pixels less than asked for.
      Do([&] { Dlg().resize(Dlg().width(), Dlg().height() - 19); }),
      Do([&] {
        QWidget* client = Dlg().Control(idc::StatusLine)->parentWidget();
        // A QRect's bottom() is top + height - 1, so in a client 700 pixels high the last visible
        // row is 699.
        EXPECT_LE(Dlg().Overview()->geometry().bottom(), client->height() - 1);
        EXPECT_LE(Dlg().Control(idc::SelectionList)->geometry().right(), client->width() - 1);
      }),
  });
  EXPECT_TRUE(ran);
}

TEST_P(ScreenFit, TheSettingsSheetFitsAndItsButtonsAreOnTheScreen) {
  QScreen* screen = QGuiApplication::screens().value(GetParam());
  ASSERT_NE(screen, nullptr);
  Start(screen);
  // They stay null until the sheet is seen, and contains() is false for a null rectangle, so a
  // button that is not found fails the checks at the end.
  QRect sheet, ok, cancel;
  bool ran = RunSteps({
      Do([&] {
        // Set up before the command is triggered: a modal sheet would hold trigger() until it is
        // closed, and the poll has to run meanwhile.
        WhenDialogOpens([&](QDialog& d) {
          sheet = d.frameGeometry();
          for (auto* b : d.findChildren<QPushButton*>()) {
            // A button's own geometry is relative to its parent; the screen check needs global
            // coordinates.
            const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (b->objectName() == "1") ok = at;
            if (b->objectName() == "2") cancel = at;
          }
        });
        Dlg().ActionFor(cmd::ConfigurationSettings)->trigger();  // "Konfigurationseinstellungen..."
      }),
      Until([&] { return DialogOpened(); }),
  });
  EXPECT_TRUE(ran);
  const QRect avail = screen->availableGeometry();
  EXPECT_TRUE(avail.contains(sheet)) << sheet.width() << "x" << sheet.height() << "+" << sheet.x()
                                     << "+" << sheet.y() << " on " << avail.width() << "x" << avail.height();
  EXPECT_TRUE(avail.contains(ok)) << "OK";
  EXPECT_TRUE(avail.contains(cancel)) << "Abbrechen";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param == 0 ? std::string("Screen1280x1024")
                                               : std::string("Screen1366x768");
                         });

}  // namespace
}  // namespace kalvo
