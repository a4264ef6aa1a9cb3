/*
 * Drives the product grid of the kalvo dialog with real clicks and keys and checks what it stores,
 * shows and adds up. Rows come in through the product entry and OnAddProductLine, and cell edits
 * go through one shared text editor that opens on a click and stores its text when the focus
 * leaves it. Cell() reads the stored text, with a point as decimal sign, while the grid items and
 * amount fields hold the screen text with a comma, so the expected values differ by the way they
 * are read. Config, layout, document values and prompter are global state, which a test changes
 * before the action that depends on it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "documents/DocumentValues.h"
#include "app/editor/CellCodes.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/editor/EditorView.h"
#include "app/editor/EditorLayoutAndSelection.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "core/TypedAmount.h"
#include "core/LogSink.h"
#include "core/config/ConfigValues.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/dbase/DbfTable.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include <unistd.h>
#include "core/config/PrintLayout.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

#include "core/CommandIds.h"

using namespace kalvo;

namespace {

// Gives each test a shown, active dialog with document type 0 and a standard VAT rate of 20. The
// helpers that use ASSERT leave only themselves on failure: the test goes on after them, so one
// failed edit can bring further failures behind it.
class ItemGridTest : public test::KalvoTest {
 protected:
  // The layout and the VAT rate are set before the dialog is built, so that it finds them from its
  // first moment. The wait for the active window matters because an edit ends by a change of
  // focus, and Qt gives the keyboard focus only within an active window.
  void SetUp() override {
    KalvoTest::SetUp();
    Layout().InitDefaults();  // the print layout of a loaded profile
    Config().STANDARDMWST = "20";
    dlg = std::make_unique<CKentoDlg>();
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->View().SetDocumentType(0);
  }
  // The dialog goes before the base fixture takes down what it set up, as the dialog may still use
  // it while it is destroyed.
  void TearDown() override {
    dlg.reset();
    KalvoTest::TearDown();
  }

  QTableWidget* Grid() { return dlg->ItemGrid(); }
  QTextEdit* Editor() { return dlg->ControlAs<QTextEdit>(idc::CellEditor); }
  // The stored text, not the screen text: after "12,50" is typed this returns "12.5", while the
  // item in the grid shows "12,5".
  std::string Cell(int r, int c) { return dlg->ItemGrid()->CellText(r, c); }
  std::string Final() { return dlg->ControlAs<QLineEdit>(idc::FinalAmount)->text().toStdString(); }

  // Number and scale are emptied as well, since the entry may still hold values from an earlier
  // line or a selected row, which would end up in the new row.
  void AddRow(const char* quantity, const char* price, const char* vat = "20", const char* text = "Ware") {
    dlg->ItemGrid()->SetEntry(&ProductInput::quantity, quantity);
    dlg->ItemGrid()->SetEntry(&ProductInput::price, price);
    dlg->ItemGrid()->SetEntry(&ProductInput::vat, vat);
    dlg->ItemGrid()->SetEntry(&ProductInput::description, text);
    dlg->ItemGrid()->SetEntry(&ProductInput::number, "");
    dlg->ItemGrid()->SetEntry(&ProductInput::scale, "");
    dlg->ItemGrid()->OnAddProductLine();
  }

  // A real click on the cell opens the editor; the typed text replaces what it shows.
  void ClickCell(int row, int column) {
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // table itself.
    QRect r = Grid()->visualRect(Grid()->model()->index(row, column));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }
  // Return is pressed between the pieces: "a\nb" gives one Return, and a text that ends in a line
  // break ends with a Return too. An empty text presses no key at all, so the selected old content
  // stays as it is.
  void Type(const QString& text) {
    ASSERT_FALSE(Editor()->isHidden()) << "the cell editor is open";
    Editor()->selectAll();
    QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (i) QTest::keyClick(Editor(), Qt::Key_Return);
      QTest::keyClicks(Editor(), lines[i]);
    }
  }
  // The edit ends when the focus goes elsewhere, as a click into another field does.
  void Commit() {
    dlg->Control(idc::Search)->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Editor()->isHidden());
  }
  // The whole path of an edit: the click opens the editor, the keys replace its content, and the
  // loss of focus stores it. Use it only for cells that open the editor and texts that let it
  // close.
  void TypeIntoCell(int row, int column, const QString& text) {
    ClickCell(row, column);
    Type(text);
    Commit();
  }

  std::unique_ptr<CKentoDlg> dlg;
};

}  // namespace

TEST_F(ItemGridTest, TypedNumbersAreStoredNormalisedAndTheTotalsFollow) {
  AddRow("1", "10");
  // 1 x 10 plus 20 % VAT.
  EXPECT_EQ(Final(), "12,00");
  TypeIntoCell(0, 1, "2,5");
  EXPECT_EQ(Cell(0, 1), "2.5");
  EXPECT_EQ(Cell(0, 6), "25.00");
  EXPECT_EQ(Final(), "30,00");
  TypeIntoCell(0, 4, "19,00");
  EXPECT_EQ(Cell(0, 4), "19");
  // 2.5 x 10 = 25.00, and 19 % of that is 4.75.
  EXPECT_EQ(Final(), "29,75");
  TypeIntoCell(0, 5, "12,3456789");
  EXPECT_EQ(Cell(0, 5), "12.3457");
  // The price cell keeps four decimals, but the line is worked out with 12.35: 2.5 x 12.35 =
  // 30.875, rounded to 30.88. With 19 % VAT this makes 36.75.
  EXPECT_EQ(Cell(0, 6), "30.88") << "the total takes the price with its two decimals";
  EXPECT_EQ(Final(), "36,75");
  // The setting alone changes no cell; the totals have to be calculated again. Now 2.5 x 12.3457 =
  // 30.864, which gives 30.86 and 36.72 with VAT.
  Config().EINZELPREISNACHKOMMASTELLEN = 4;
  dlg->OnCommand(cmd::CalculateTotals);
  EXPECT_EQ(Cell(0, 6), "30.86");
  EXPECT_EQ(Final(), "36,72");
}

// The screen writes amounts the German way; a price typed the way the screen shows it is read
// as that amount, a plain point still works, and a malformed one is refused like a word.
TEST_F(ItemGridTest, AmountsAreShownAndReadTheGermanWay) {
  AddRow("2", "10");
  EXPECT_EQ(Grid()->item(0, 5)->text(), "10,00");
  EXPECT_EQ(Grid()->item(0, 6)->text(), "20,00");
  // The cases run one after the other on the same row of quantity 2, so their order counts: a
  // refused input expects the values the last accepted one left. That is why "1.23,4" and "abc"
  // both expect 12.5. A single point before two digits is a decimal point, while the points in
  // "1.000.000" separate thousands.
  struct Case {
    const char* typed;
    const char* stored;  // the price cell as the program reads it
    const char* shown;   // the price cell on screen
    const char* total;   // the line total on screen
    bool refused;
  } cases[] = {
      {"1.234,50", "1234.5", "1.234,5", "2.469,00", false},
      {"12,50", "12.5", "12,5", "25,00", false},
      {"12.50", "12.5", "12,5", "25,00", false},
      {"1.23,4", "12.5", "12,5", "25,00", true},
      {"abc", "12.5", "12,5", "25,00", true},
      {"1.000.000", "1000000", "1.000.000", "2.000.000,00", false},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the count below covers this input alone: one message for a
    // refused price, none for an accepted one.
    Prompter().ClearTranscript();
    TypeIntoCell(0, 5, c.typed);
    EXPECT_EQ(Cell(0, 5), c.stored) << c.typed;
    EXPECT_EQ(Grid()->item(0, 5)->text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(Grid()->item(0, 6)->text().toStdString(), c.total) << c.typed;
    EXPECT_EQ(Prompter().Transcript().size(), c.refused ? 1u : 0u) << c.typed;
  }
  // 2 x 1,000,000 plus 20 % VAT, from the last case.
  EXPECT_EQ(Final(), "2.400.000,00");
  EXPECT_EQ(dlg->ItemGrid()->Totals().finalAmount, "2400000.00") << "the totals keep a point";
  ClickCell(0, 5);
  EXPECT_EQ(Editor()->toPlainText(), "1.000.000") << "the editor opens on what the cell shows";
  Commit();
  EXPECT_EQ(Cell(0, 5), "1000000");
}

TEST_F(ItemGridTest, TotalPriceInputDividesByTheQuantity) {
  AddRow("4", "1");
  // The trailing g marks the number as the price of the whole line: 100 / 4 = 25.00 for one piece.
  TypeIntoCell(0, 5, "100g");
  EXPECT_EQ(Cell(0, 5), "25.00");
  EXPECT_TRUE(Editor()->isHidden());
  EXPECT_TRUE(Grid()->isEnabled()) << "the grid takes input again after a total price";
  EXPECT_EQ(Cell(0, 6), "100.00");

  // The same ending works in the product entry: 25 / 5 = 5.00. The description is not set here, as
  // only price and VAT rate are checked.
  dlg->ItemGrid()->SetEntry(&ProductInput::quantity, "5");
  dlg->ItemGrid()->SetEntry(&ProductInput::price, "25g");
  dlg->ItemGrid()->SetEntry(&ProductInput::vat, "");
  dlg->ItemGrid()->OnAddProductLine();
  EXPECT_EQ(Cell(1, 5), "5.00");
  EXPECT_EQ(Cell(1, 4), "20") << "an empty VAT rate takes the standard rate";
}

TEST_F(ItemGridTest, TotalPriceAtQuantityZeroKeepsThePriceAndSaysWhy) {
  AddRow("0", "12.50");
  TypeIntoCell(0, 5, "100g");
  // The old text is left untouched. A price that had been typed and stored again would read
  // "12.5", as in the other tests.
  EXPECT_EQ(Cell(0, 5), "12.50");
  EXPECT_EQ(Cell(0, 6), "0.00");
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_NE(Prompter().Transcript()[0].text.find("Menge"), std::string::npos);
  EXPECT_TRUE(Grid()->isEnabled());
}

TEST_F(ItemGridTest, PriceScaleOpensAsLinesAndIsStoredSorted) {
  AddRow("1", "12.50");
  // Column 7 holds the price scale as quantity=price pairs joined by semicolons. It is edited
  // together with the price in column 5: the first line is the price in screen form, and each pair
  // follows on a line of its own.
  dlg->ItemGrid()->SetCellText(0, 7, "10=9.5;50=9");
  ClickCell(0, 5);
  EXPECT_EQ(Editor()->toPlainText(), "12,50\n10=9.5\n50=9");
  // The pairs are typed in the wrong order and with a line break at the end; the stored scale is
  // sorted by quantity and has no empty pair.
  Type("12.50\n50=9\n10=9.5\n");
  Commit();
  EXPECT_EQ(Cell(0, 7), "10=9.5;50=9");
  EXPECT_EQ(Cell(0, 5), "12.5");
  // Quantity 10 reaches the step 10=9.5 but not 50=9, so the new price replaces the 12.5 in the
  // cell.
  TypeIntoCell(0, 1, "10");
  EXPECT_EQ(Cell(0, 5), "9.50") << "the scale gives the price for ten";
}

TEST_F(ItemGridTest, TabWalksTheCellsAndAppendsARowAfterTheLast) {
  AddRow("1", "10");
  ClickCell(0, 4);
  // In row 0 the cell code is one higher than the column: the click on column 4 gives 5.
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), 5);
  QTest::keyClick(Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), 6);
  // Column 5 is the last stop in a row, as the total in column 6 takes no input for this document
  // type. Tab therefore goes on to column 1 of the next row, and Shift+Tab comes back from there
  // to column 5.
  QTest::keyClick(Editor(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Grid()->rowCount(), 2) << "Tab in the last cell adds an empty row";
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(1, 1));
  QTest::keyClick(Editor(), Qt::Key_Tab, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(0, 5));
}

TEST_F(ItemGridTest, MoveDownOnTheLastLineAppendsALine) {
  AddRow("1", "10");
  ClickCell(0, 3);
  dlg->OnCommand(cmd::CellDown);  // Alt+Down
  QApplication::processEvents();
  EXPECT_EQ(Grid()->rowCount(), 2);
  // The column is kept while the row changes. The appended row already has the standard VAT rate
  // from the config.
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(1, 3));
  EXPECT_EQ(Cell(1, 4), "20");
  dlg->OnCommand(cmd::CellUp);  // Alt+Up
  QApplication::processEvents();
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(0, 3));
  dlg->OnCommand(cmd::CellUp);
  QApplication::processEvents();
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(0, 3)) << "row 0 stays";
}

TEST_F(ItemGridTest, HiddenColumnsAreSkipped) {
  Config().PRODUKTNUMMER = 0;
  Config().MWSTEDITIERBAR = 0;
  // The columns are set up again after both switches are off, since the dialog was built while
  // they still had their earlier values.
  dlg->View().SetupGridColumnsA();
  AddRow("1", "10");
  // Column 2 is hidden, so an edit asked for there opens in column 3. From there column 4 is
  // passed over in both directions.
  dlg->ItemGrid()->OnBeginCellEdit(MakeCellCode(0, 2));
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(0, 3));
  dlg->ItemGrid()->OnCellRight();
  QApplication::processEvents();
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(0, 5)) << "Alt+Right from column 3 skips the VAT";
  dlg->ItemGrid()->OnCellLeft();
  QApplication::processEvents();
  EXPECT_EQ(dlg->ItemGrid()->CurrentCell(), MakeCellCode(0, 3));
}

TEST_F(ItemGridTest, OnlyTrailingEmptyRowsAreRemoved) {
  AddRow("1", "10");
  AddRow("", "", "", "");
  AddRow("2", "5");
  AddRow("", "", "", "");
  // A row counts as empty although it has a VAT rate, zero amounts and a blank as its description.
  AddRow("0", "0.00", "20", " ");
  // The result is the number of rows that remain, not of those removed: five rows lose the last
  // two. A second call finds nothing more to remove and gives 3 again.
  EXPECT_EQ(dlg->ItemGrid()->RemoveEmptyProductLines(), 3);
  EXPECT_EQ(Cell(1, 1), "") << "the empty row in between stays";
  EXPECT_EQ(dlg->ItemGrid()->RemoveEmptyProductLines(), 3);
}

TEST_F(ItemGridTest, LinesAndTotalsAreWhatTheGridAndItsFieldsShow) {
  // The spy has to exist before the first row is added, or it would miss that row's signal.
  QSignalSpy totalsChanged(dlg->ItemGrid(), &ItemGridPart::totalsChanged);
  AddRow("2", "10", "20", "Schraube");
  AddRow("3", "40", "10", "Montage");
  EXPECT_GE(totalsChanged.count(), 2) << "every added line recalculates";
  const std::vector<ItemLine> lines = dlg->ItemGrid()->Lines();
  ASSERT_EQ(lines.size(), 2u);
  for (size_t r = 0; r < lines.size(); ++r) {
    // Pairs a grid column with the member of ItemLine that must hold the same text. Both sides are
    // stored texts, so they are compared without conversion.
    const std::pair<int, std::string ItemLine::*> columns[] = {{1, &ItemLine::quantityText},
                                                               {3, &ItemLine::BEZEICH},
                                                               {5, &ItemLine::priceText},
                                                               {6, &ItemLine::totalText}};
    for (const auto& [column, text] : columns)
      EXPECT_EQ(lines[r].*text, Cell(int(r), column)) << "row " << r << " column " << column;
  }
  EXPECT_EQ(lines[1].totalText, "120.00") << "the line total the totals wrote";
  const std::pair<int, std::string GridTotals::*> fields[] = {
      {idc::Subtotal1, &GridTotals::subtotal1},       {idc::DiscountAmount, &GridTotals::discountAmount},
      {idc::Subtotal2, &GridTotals::subtotal2},       {idc::VatAmount, &GridTotals::vatAmount},
      {idc::SkontoAmount, &GridTotals::skontoAmount}, {idc::FinalAmount, &GridTotals::finalAmount}};
  // The totals keep a point and the fields show the German form, so the total is converted before
  // the comparison.
  for (const auto& [id, text] : fields)
    EXPECT_EQ(ScreenNumberText(dlg->ItemGrid()->Totals().*text), dlg->ControlAs<QLineEdit>(id)->text().toStdString())
        << "field " << id;
  // Each line has its own rate: 20 + 20 % = 24 and 120 + 10 % = 132.
  EXPECT_EQ(dlg->ItemGrid()->Totals().finalAmount, "156.00");
  // The field exchange takes a field's text into the grid's totals and back.
  dlg->ControlAs<QLineEdit>(idc::FinalAmount)->setText("1.077,00");
  // true reads the fields into the totals, false writes the totals to the fields. The field is
  // cleared in between, so the text at the end can only come from the totals.
  dlg->UpdateData(true);
  EXPECT_EQ(dlg->ItemGrid()->Totals().finalAmount, "1077.00");
  dlg->ControlAs<QLineEdit>(idc::FinalAmount)->clear();
  dlg->UpdateData(false);
  EXPECT_EQ(Final(), "1.077,00");
}

TEST_F(ItemGridTest, DeleteSelectsTheRowThatTakesThePlace) {
  for (const char* q : {"1", "2", "3", "4", "5"}) AddRow(q, "1");
  // Declared ahead of the services, so that it outlives the hook that writes to it by reference.
  std::vector<std::string> logged;
  kalvo::test::StandInServices services;
  services.eventLog = [&](long, const std::string& t) { logged.push_back(t); };
  // Without a row below to move up, the selection goes to the new last row. After the second
  // deletion the line with quantity 4 moves up to index 2 and is selected. The log counts rows
  // from 1, so index 4 is reported as 5.
  Grid()->selectRow(4);
  dlg->ItemGrid()->OnDeleteProductLine();
  EXPECT_EQ(dlg->ItemGrid()->SelectedRow(), 3);
  Grid()->selectRow(2);
  dlg->ItemGrid()->OnDeleteProductLine();
  EXPECT_EQ(dlg->ItemGrid()->SelectedRow(), 2);
  EXPECT_EQ(Cell(2, 1), "4");
  EXPECT_EQ(logged, (std::vector<std::string>{"Produkteintrag Nr. 5 wurde gelöscht.",
                                              "Produkteintrag Nr. 3 wurde gelöscht."}));
  services.eventLog = nullptr;
  // Quantities 1, 2 and 4 are left at price 1: 7 plus 20 % VAT.
  EXPECT_EQ(Final(), "8,40");
}

TEST_F(ItemGridTest, RowsMoveUpAndDownWithTheirValues) {
  AddRow("1", "10", "20", "eins");
  AddRow("2", "20", "10", "zwei");
  dlg->ItemGrid()->SetCellText(1, 7, "5=18;10=15");
  Grid()->selectRow(1);
  // Plus moves the selected row up and Minus moves it down. The selection goes along, so the
  // second key acts on the same line, and the scale and the VAT rate move with it.
  QTest::keyClick(Grid(), Qt::Key_Plus);
  EXPECT_EQ(Cell(0, 3), "zwei");
  EXPECT_EQ(Cell(0, 7), "5=18;10=15");
  EXPECT_EQ(Cell(1, 3), "eins");
  EXPECT_EQ(dlg->ItemGrid()->SelectedRow(), 0);
  QTest::keyClick(Grid(), Qt::Key_Minus);
  EXPECT_EQ(Cell(1, 3), "zwei");
  EXPECT_EQ(Cell(1, 4), "10");
  EXPECT_EQ(dlg->ItemGrid()->SelectedRow(), 1);
}

TEST_F(ItemGridTest, SelectingARowFillsTheProductInputLine) {
  AddRow("3", "7.50", "10", "Schraube");
  dlg->ItemGrid()->SetCellText(0, 7, "10=7");
  Grid()->selectRow(0);
  EXPECT_EQ(dlg->ItemGrid()->ProductEntry().quantity, "3");
  EXPECT_EQ(dlg->ItemGrid()->ProductEntry().description, "Schraube");
  EXPECT_EQ(dlg->ItemGrid()->ProductEntry().price, "7.50");
  EXPECT_EQ(dlg->ItemGrid()->ProductEntry().scale, "10=7");
  // This reset leaves the scale in the entry; only OnResetProductLine empties it too.
  dlg->ProductLine().OnResetProductFields();
  EXPECT_EQ(dlg->ItemGrid()->ProductEntry().scale, "10=7");
  dlg->ProductLine().OnResetProductLine();
  EXPECT_EQ(dlg->ItemGrid()->ProductEntry().scale, "");
}

TEST_F(ItemGridTest, VatIsAddedToGrossAndTakenFromNetPrices) {
  AddRow("1", "100");
  dlg->OnCommand(cmd::AddVat);
  EXPECT_EQ(Cell(0, 5), "100.00") << "adding needs a gross invoice";
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_NE(Prompter().Transcript()[0].text.find("Bruttorechnung"), std::string::npos);
  // In gross mode the price already contains the VAT: 100 becomes 120.00, and the final amount is
  // the same 120,00 with nothing added on top.
  DocValues().grossMode = 1;
  dlg->OnCommand(cmd::AddVat);
  EXPECT_EQ(Cell(0, 5), "120.00");
  EXPECT_EQ(Final(), "120,00");
  // Back in net mode 120 / 1.2 gives 100.00, and the VAT is added on top again, so the final
  // amount does not change.
  DocValues().grossMode = 0;
  dlg->OnCommand(cmd::RemoveVat);
  EXPECT_EQ(Cell(0, 5), "100.00");
  EXPECT_EQ(Final(), "120,00");
}

TEST_F(ItemGridTest, TotalColumnOfAnInvoiceIsNotEdited) {
  AddRow("1", "10");
  // Only the click is made, since Type() and its check for an open editor would fail here.
  ClickCell(0, 6);
  EXPECT_TRUE(Editor()->isHidden());
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Die Gesamtsumme wird aus der Stückzahl und dem Einzelpreis automatisch berechnet und "
            "kann somit nicht verändert werden!");
}

TEST_F(ItemGridTest, LineBreaksAndTheClearCommand) {
  AddRow("1", "10", "20", "");
  // The break of two characters becomes one blank, and the double blank within the second line
  // shrinks to one as well.
  dlg->ItemGrid()->SetCellText(0, 3, "Zeile eins\r\nZeile  zwei");
  dlg->OnCommand(cmd::RemoveLineBreaks);
  EXPECT_EQ(Cell(0, 3), "Zeile eins Zeile zwei");
  // The document type is changed before the grid is cleared, because the text checked in the
  // message editor is expected for type 13.
  dlg->View().SetDocumentType(13);
  dlg->OnCommand(idc::ClearGridButton);
  EXPECT_EQ(Grid()->rowCount(), 0);
  EXPECT_TRUE(dlg->MessageEditor()->toPlainText().contains("Barerhalt"));
}

TEST_F(ItemGridTest, ContextMenuEntriesRunTheirCommands) {
  AddRow("1", "10", "20", "");
  dlg->ItemGrid()->SetCellText(0, 3, "Zeile eins\r\nZeile zwei");
  // The caller owns the menu. Its actions carry their command numbers as data, and the second one,
  // 40130, must have the same effect as the command for removing line breaks.
  std::unique_ptr<QMenu> menu(dlg->ItemGrid()->BuildContextMenu());
  EXPECT_EQ(menu->title(), "Produktliste");
  std::vector<int> commands;
  for (QAction* action : menu->actions()) commands.push_back(action->data().toInt());
  EXPECT_EQ(commands, (std::vector<int>{40129, 40130, 40134, 40135}));
  menu->actions()[1]->trigger();
  EXPECT_EQ(Cell(0, 3), "Zeile eins Zeile zwei");
}

TEST_F(ItemGridTest, ClickInAnEmptyGridStartsTheFirstLine) {
  // There is no cell to aim at yet, so the click goes to a fixed point in the empty viewport.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
  QApplication::processEvents();
  ASSERT_EQ(Grid()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 4), "20");
}

TEST_F(ItemGridTest, ExtendedInputSwitchIsStored) {
  // The table name has no folder in it, so the working directory and the data folder both point to
  // the test's folder, where the check opens the file.
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  Paths().dataFolder = Dir().Path();
  Paths().valueTableName = "test.xx1";
  ASSERT_EQ(CreateValueTable(Paths().valueTableName), 0);
  // Opens the table anew on each call, so it sees what was written to the file and not a value
  // held in the dialog. A table that cannot be opened gives a text that matches neither "0" nor
  // "1".
  auto stored = [this] {
    DbfTable t;
    if (!t.Open(Dir().File("test.xx1"))) return std::string("<not opened>");
    t.Go(kValueExtendedProductInput);
    return Trim(t.FieldText(0));
  };
  dlg->OnCommand(cmd::ToggleExtendedProductInput);
  EXPECT_TRUE(dlg->ProductLine().ExtendedProductInput());
  EXPECT_EQ(stored(), "0");
  dlg->OnCommand(cmd::ToggleExtendedProductInput);
  EXPECT_FALSE(dlg->ProductLine().ExtendedProductInput());
  EXPECT_EQ(stored(), "1") << "the table stores 1 for switched off";
}

TEST_F(ItemGridTest, DescriptionEditorIsMeasuredAtPrinterResolution) {
  int normal = dlg->ItemGrid()->CalcGridColumnWidths(DescriptionMeasure::Sample);
  EXPECT_GT(normal, 10);
  Layout().itemTable.widths[2] = 425;  // half the width
  // The changed width is used by the next call without a new column setup. Text measures depend on
  // the fonts and on rounding, so the result only has to lie between a third and two thirds of the
  // normal one; the first check keeps these bounds from collapsing at tiny values.
  int narrow = dlg->ItemGrid()->CalcGridColumnWidths(DescriptionMeasure::Sample);
  EXPECT_LT(narrow, normal * 2 / 3);
  EXPECT_GT(narrow, normal / 3);
  EXPECT_GE(dlg->ItemGrid()->EditLineHeight(), 36);
  EXPECT_GE(dlg->View().CalcGridLayout(true), 30);
}
