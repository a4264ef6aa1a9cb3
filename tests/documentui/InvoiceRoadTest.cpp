// The road of one invoice through the real window, by keyboard: the type, the recipient found by
// name, two item lines by product number, F2; the store holds it and the overview shows it.
#include <QTest>

#include "documents/store/DocumentNumbering.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "core/valuetable/StoredValues.h"
#include "documentui/DocumentWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;

class InvoiceRoad : public test::DocumentWindow {
 protected:
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
  }
  QWidget* Focus() { return QApplication::focusWidget(); }
  void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, key, m);
    Settle();
  }
  // A product number typed into the number cell of a new line and taken with Enter.
  void AddProductByNumber(const char* number) {
    Key(&Dlg(), Qt::Key_K, Qt::ControlModifier);  // to the number column
    QWidget* editor = Dlg().Control(idc::CellEditor);
    ASSERT_TRUE(editor->isVisible()) << "the cell editor is open";
    QTest::keyClicks(editor, number);
    Key(editor, Qt::Key_Return);
  }
};

TEST_P(InvoiceRoad, ChooseTypeFindRecipientAddTwoLinesAndSaveWithF2) {
  Run({"INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) VALUES "
       "(4, '4711', 'Schreibtisch Eiche', 'Stk', 299, 20, '')",
       "INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) VALUES "
       "(5, '4712', 'Leselampe', 'Stk', 49.9, 20, '')"});
  kalvo::Stored().addressSearchField = "ZUNAME";
  Dlg().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));

  Key(&Dlg(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(Dlg().DocumentType(), 6);
  Key(&Dlg(), Qt::Key_R, Qt::AltModifier);
  ASSERT_EQ(Dlg().DocumentType(), 0) << "Alt+R: invoice";

  QWidget* search = Dlg().Control(idc::Search);
  search->setFocus();
  QTest::keyClicks(search, "wang");  // part of the surname
  Key(search, Qt::Key_Return);
  EXPECT_EQ(Dlg().SelectionList()->topLevelItemCount(), 1);
  EXPECT_EQ(Edit(idc::Recipient2), "Bäckerei Größwang") << "the single hit is the recipient";
  EXPECT_EQ(Edit(idc::Town), "Graz");

  AddProductByNumber("4711");
  AddProductByNumber("4712");
  // Each taken product moves the editor on to a fresh line below.
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 3);
  EXPECT_EQ(Dlg().ItemGrid()->CellText(2, 2), "");
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 2), "4711");
  EXPECT_EQ(Dlg().ItemGrid()->CellText(1, 2), "4712");
  EXPECT_EQ(Dlg().ItemGrid()->CellText(1, 3), "Leselampe");

  // The fresh line is not wanted: Escape ends its edit, Alt+Z deletes it.
  Key(Dlg().Control(idc::CellEditor), Qt::Key_Escape);
  Key(&Dlg(), Qt::Key_Z, Qt::AltModifier);
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 2);

  Key(&Dlg(), Qt::Key_F2);
  ASSERT_EQ(Count("protadr"), 1) << ::testing::PrintToString(Messages());
  auto header = Rows("SELECT ID, DOCTYPE, DOCNR, NAME1, ORT, KUNDENNR FROM protadr");
  EXPECT_EQ(header[0][1], "0");
  EXPECT_EQ(header[0][2], std::to_string(MakeDocumentNumber(0)));
  EXPECT_EQ(header[0][3], "Bäckerei Größwang");
  EXPECT_EQ(header[0][4], "Graz");
  EXPECT_EQ(header[0][5], "2");
  auto lines = Rows("SELECT KURZBEZ, BEZEICH FROM protpr WHERE ADRID=" + header[0][0] + " ORDER BY ID");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][0], "4711");
  EXPECT_EQ(lines[1][1], "Leselampe");
  ASSERT_EQ(Overview()->RowCount(), 1);
  EXPECT_EQ(OverviewCell(0, 3), std::to_string(MakeDocumentNumber(0)));
  EXPECT_EQ(OverviewCell(0, 4), "Bäckerei Größwang");
  EXPECT_TRUE(Overview()->IsRowSelected(0));

  // A double click on the row opens the invoice again.
  NewDocument(6);
  TypeRecipient("", "");
  QRect cell = Overview()->RowRect(0);
  // QTest's double click carries no press of its own; a hand gives both.
  QTest::mouseClick(Overview()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(Overview()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  Settle();
  EXPECT_EQ(Dlg().DocumentType(), 0);
  EXPECT_EQ(Edit(idc::Recipient2), "Bäckerei Größwang");
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 2);
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 2), "4711");
}

INSTANTIATE_TEST_SUITE_P(Engines, InvoiceRoad, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
