/*
 * Tests the two-column list on its own, without dialog or database: moving between rows, the field
 * laid over the current row, and the divider. The list works on pointers to rows that the fixture
 * owns, so typed text can be checked in rows_ directly.
 */
#include <QLineEdit>
#include <QTest>

#include "data/ui/CPropertyList.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

class PropertyList : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    list_.resize(520, 300);
    for (const char* name : {"ID [Integer:10 [AUTOWERT]", "NAME1 [VarChar:50]", "ORT [VarChar:50]"}) {
      rows_.push_back({name, std::string("v-") + name, 1, ""});
    }
    // Added in a loop of its own, once rows_ is complete: a later push_back could move the rows
    // and leave the list with dangling pointers.
    for (auto& r : rows_) list_.AddItem(&r);
    list_.show();
  }
  void TearDown() override {
    // rows_ is declared after list_ and so destroyed before it; the list is emptied while its
    // pointers still hold.
    list_.clear();
    KalvoTest::TearDown();
  }
  CPropertyList list_;
  std::vector<PropertyRow> rows_;
};

TEST_F(PropertyList, RowsWrapAroundAndShowTheirEditor) {
  // Returns the row that was current before, -1 for none. From 0 upwards the argument is the row
  // to select, -2 means one up and -1 one down.
  EXPECT_EQ(list_.MoveCurrentRow(0, 3), -1);
  EXPECT_EQ(list_.MoveCurrentRow(-2, 3), 0);
  EXPECT_EQ(list_.currentRow(), 2) << "up on the first row selects the last";
  list_.MoveCurrentRow(-1, 3);
  EXPECT_EQ(list_.currentRow(), 0) << "down on the last row selects the first";
  EXPECT_TRUE(list_.Editor()->isVisible());
  EXPECT_EQ(list_.Editor()->text().toStdString(), rows_[0].value);
  EXPECT_EQ(list_.visualItemRect(list_.item(1)).height(), CPropertyList::kRowHeight);
  EXPECT_EQ(list_.Divider(), list_.viewport()->width() / 3);
}

TEST_F(PropertyList, AutoColumnsAreReadOnlyAndTypingGoesIntoTheRowAtOnce) {
  list_.MoveCurrentRow(0, 3);
  // The rows differ in their texts alone, so the mark [AUTOWERT] is what locks this one.
  EXPECT_TRUE(list_.Editor()->isReadOnly());
  list_.MoveCurrentRow(1, 3);
  EXPECT_FALSE(list_.Editor()->isReadOnly());
  list_.Editor()->selectAll();
  QTest::keyClicks(list_.Editor(), "Wien");
  EXPECT_EQ(rows_[1].value, "Wien");
}

TEST_F(PropertyList, TheDividerMovesByDragging) {
  int divider = list_.Divider();
  QWidget* vp = list_.viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(divider + 2, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(divider + 62, 5), QPointF(), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(divider + 62, 5));
  // The divider takes the pointer's position, not the distance dragged: pressed at +2 and moved by
  // 60, it ends at +62.
  EXPECT_EQ(list_.Divider(), divider + 62);
  // Far from the divider a press selects the row under it.
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(10, CPropertyList::kRowHeight * 2 + 5));
  EXPECT_EQ(list_.currentRow(), 2);
  EXPECT_EQ(list_.Divider(), divider + 62);
}

}  // namespace
}  // namespace kalvo
