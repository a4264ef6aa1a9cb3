// Typing into the item grid's cells: a word where a number belongs is refused with a message and
// the cell keeps its value; numbers are taken.
#include <QTableWidget>
#include <QTest>

#include "app/editor/CellText.h"
#include "core/MessageBox.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class CellInput : public test::RunningWindow {};

TEST_F(CellInput, AWordInANumberCellIsRefusedAndTheOldValueStays) {
  struct Case {
    Qt::Key goTo;  // Ctrl + this key opens the column
    int column;
    const char* typed;
    const char* cellAfter;
    const char* totalAfter;
    bool refused;
  } cases[] = {
      {Qt::Key_M, 1, "acht", "2", "20.00", true},
      {Qt::Key_P, 5, "neunzig", "10.00", "20.00", true},
      {Qt::Key_T, 4, "zwanzig", "20", "20.00", true},
      {Qt::Key_M, 1, "3", "3", "30.00", false},
      {Qt::Key_P, 5, "90g", "30.00", "90.00", false},
  };
  Start();
  std::vector<Step> steps = {Do([&] {
    Dlg().OnTypeInvoice();
    Dlg().m_strInputQuantity = "2";
    Dlg().m_strInputDescription = "Beratung";
    Dlg().m_strInputVat = "20";
    Dlg().m_strInputUnitPrice = "10";
    Dlg().OnAddProductLine();
    Dlg().ItemGrid()->selectRow(0);
  })};
  for (const Case& c : cases) {
    steps.push_back(Do([this, c] {
      Prompter().ClearTranscript();
      QTest::keyClick(&Dlg(), c.goTo, Qt::ControlModifier);
    }));
    steps.push_back(Until([this] { return Dlg().Control(idc::CellEditor)->isVisible(); }));
    steps.push_back(Do([this, c] {
      QWidget* editor = Dlg().Control(idc::CellEditor);
      // Ctrl+A is the program's key (to the address list): the cell's text is marked by keys.
      QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
      QTest::keyClicks(editor, c.typed);
      QTest::keyClick(editor, Qt::Key_Escape);  // ends the edit
    }));
    steps.push_back(Do([this, c] {
      EXPECT_EQ(Dlg().GridText(0, c.column), c.cellAfter) << c.typed;
      EXPECT_EQ(Dlg().GridText(0, 6), c.totalAfter) << c.typed;
      std::vector<std::string> shown = Messages();
      if (c.refused)
        EXPECT_EQ(shown, std::vector<std::string>{NormalizeMessageLineEnds(NotANumberMessage(
                             c.typed, Dlg().ItemGrid()->horizontalHeaderItem(c.column)->text().toStdString()))});
      else
        EXPECT_EQ(shown, std::vector<std::string>{}) << c.typed;
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
