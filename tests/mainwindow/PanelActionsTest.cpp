// The product-entry panel beside an open cell: each of its buttons stores its action code, and
// timer 1 of the main window carries the action ou
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/editor/CellCodes.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

// Reads the window's state afresh on every call, so the wait conditions of the cases can poll
// these helpers until an action has shown its effect.
class PanelActions : public test::RunningWindow {
 protected:
  int Rows() { return Dlg().ItemGrid()->rowCount(); }
  int Listed() { return Dlg().SelectionList()->topLevelItemCount(); }
  std::string Status() { return Dlg().StatusLine()->text().toStdString(); }
  // Matches the whole text, not a part of it: a question that differs in one character does not
  // count.
  bool Asked(const std::string& text) {
    for (const std::string& m : Messages())
      if (m == text) return true;
    return false;
  }
};

// Each case adds five steps: build the lines and open the cell, wait for the panel, click, wait
// for the effect, tidy up.
TEST_F(PanelActions, EachButtonRunsItsCommand) {
  struct Case {
    int code, button;
    int startCell;  // the cell being edited when the button is pressed
    // Polled until true, so it has to describe a state the setup does not already produce: code 9
    // starts in cell (0, 5) and waits for (1, 5).
    std::function<bool()> done;
  };
  // Two invoice lines; the cell (row, column) of the case is open.
  const Case cases[] = {
      {1, 1383, MakeCellCode(0, 3),
       [this] {
         QWidget* popup = QApplication::activePopupWidget();
         if (!popup || popup->objectName() != "211") return false;
         EXPECT_TRUE(Dlg().ItemGrid()->ContextMenuOpen());
         // Closed before the condition reports success, otherwise the menu would still be open
         // when the next case begins.
         popup->close();
         return true;
       }},
      {2, 1377, MakeCellCode(0, 3), [this] { return DialogOpened(); }},
      {3, 1376, MakeCellCode(1, 2),
       [this] { return Asked("Soll dieses Produkt wirklich gespeichert werden?"); }},
      {4, 1378, MakeCellCode(0, 1), [this] { return Listed() == 1; }},
      {5, 1002, MakeCellCode(0, 1),
       [this] { return Status().find("Einträge gefunden.") != std::string::npos; }},
      {6, 1382, MakeCellCode(0, 1), [this] { return Dlg().ItemGrid()->CurrentCell() == MakeCellCode(0, 2); }},
      {7, 1381, MakeCellCode(0, 3), [this] { return Dlg().ItemGrid()->CurrentCell() == MakeCellCode(0, 2); }},
      {8, 1380, MakeCellCode(1, 3), [this] { return Dlg().ItemGrid()->CurrentCell() == MakeCellCode(0, 3); }},
      {9, 1379, MakeCellCode(0, 5), [this] { return Dlg().ItemGrid()->CurrentCell() == MakeCellCode(1, 5); }},
      {10, 1003, MakeCellCode(0, 1), [this] { return Listed() == 3; }},
      {11, 1384, MakeCellCode(1, 1), [this] { return Rows() == 1; }},
  };
  Start();
  std::vector<Step> steps;
  for (const Case& c : cases) {
    // The case is captured by value; the step runs only later, inside RunSteps.
    steps.push_back(Do([this, c] {
      Prompter().ClearTranscript();
      Prompter().QueueResult(DialogResult::No);  // the save question of code 3 is answered No
      Dlg().TypeChoice().OnTypeInvoice();
      // Old rows and list entries would falsify the counts: code 11 expects one row left of
      // exactly two, code 4 one list entry and code 10 three.
      Dlg().ItemGrid()->setRowCount(0);
      Dlg().SelectionList()->clear();
      for (const char* text : {"Schreibtisch", "Lampe"}) {
        Dlg().ItemGrid()->SetEntry(&ProductInput::quantity, "1");
        Dlg().ItemGrid()->SetEntry(&ProductInput::number, std::string("N-") + text);
        Dlg().ItemGrid()->SetEntry(&ProductInput::description, text);
        Dlg().ItemGrid()->SetEntry(&ProductInput::price, "10");
        Dlg().ItemGrid()->OnAddProductLine();
      }
      int row, column;
      // The start cell also decides the selected line: MakeCellCode(1, 2) selects row 1, the
      // second product.
      SplitCellCode(c.startCell, row, column);
      Dlg().ItemGrid()->selectRow(row);
      Dlg().ProductLine().SetExtendedProductInput(true);
      Dlg().ItemGrid()->SetCurrentCell(c.startCell);
      Dlg().PostDialogMessage(kMsgBeginCellEdit, c.startCell);
    }));
    steps.push_back(Until([this] { return Dlg().ProductEntryPanel()->isVisible(); }));
    steps.push_back(Do([this, c] {
      // Registered ahead of the click so that the check is in place when the dialog appears.
      if (c.code == 2) WhenDialogOpens([](QDialog& d) { EXPECT_EQ(d.objectName(), "138"); });
      auto* button = Dlg().ProductEntryPanel()->findChild<QPushButton*>(QString::number(c.button));
      ASSERT_NE(button, nullptr) << c.code;
      button->click();
      // Checked in the same step as the click, while the stored code still waits for the timer.
      EXPECT_EQ(Dlg().ProductEntryPanel()->ActionCode(), c.code);
    }));
    steps.push_back(Until([this, c] { return c.done(); }));
    steps.push_back(Do([this] {
      // Back to a quiet editor for the next case.
      Dlg().ItemGrid()->OnKillfocusCellEditor();
      // No case uses code 0, so nothing of this action stays stored for the next one.
      Dlg().ProductEntryPanel()->SetActionCode(0);
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
