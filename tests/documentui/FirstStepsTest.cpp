// The first steps of a new user on the start data, by keyboard in the real window: F6 finds a
// customer by a lower-case part of the name, umlauts included; a product number and Enter take
// the product; its quantity price applies at its quantity and comes back unchanged after F2.
#include <QTest>

#include "app/ui/editor/EditorView.h"
#include "documents/store/DocumentNumbering.h"
#include "core/valuetable/StoredValues.h"
#include "documentui/DocumentWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;

class FirstSteps : public test::DocumentWindow {
 protected:
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
  }
  void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, key, m);
    Settle();
  }
  // The term in the search field, then F6.
  void SearchAddress(const char* term) {
    // The test keyboard types ASCII only: the term is put in as a paste would.
    QWidget* search = Dlg().Control(idc::Search);
    search->setFocus();
    SetEdit(idc::Search, term);
    Key(search, Qt::Key_F6);
  }
};

TEST_P(FirstSteps, FindACustomerTakeAProductByNumberAndKeepItsQuantityPrice) {
  // A new value table searches the column the start table fills from names and town.
  kalvo::Stored().addressSearchField = "SUCHBEGRIFF";
  Dlg().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
  Key(&Dlg(), Qt::Key_R, Qt::AltModifier);
  ASSERT_EQ(Dlg().DocumentType(), 0);

  const struct {
    const char* term;
    const char* company;
    const char* contact;
  } customers[] = {
      {"öz", "Öztürk & Söhne GmbH", "Herr Lukas Öztürk"},
      {"WIEN", "", "Herr Dr. Jürgen Müller"},
      {"größwang", "Bäckerei Größwang", "Frau Sophie Größwang"},
  };
  for (const auto& c : customers) {
    SCOPED_TRACE(c.term);
    SearchAddress(c.term);
    ASSERT_EQ(Dlg().SelectionList()->topLevelItemCount(), 1) << ::testing::PrintToString(Messages());
    // A letter is addressed company first, then the person it is for.
    EXPECT_EQ(Edit(idc::Recipient2), c.company);
    EXPECT_EQ(Edit(idc::Recipient1), c.contact) << "the line labelled z. Hd.";
  }
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());

  // A product number typed into the number cell and taken with Enter.
  Key(&Dlg(), Qt::Key_K, Qt::ControlModifier);
  QWidget* editor = Dlg().Control(idc::CellEditor);
  ASSERT_TRUE(editor->isVisible());
  QTest::keyClicks(editor, "2200");
  Key(editor, Qt::Key_Return);
  Key(Dlg().Control(idc::CellEditor), Qt::Key_Escape);
  Key(&Dlg(), Qt::Key_Z, Qt::AltModifier);  // the fresh line below it
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 1);
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 2), "2200");
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 3), "Kaffeebohnen, Röstung mittel");
  const std::string scale = "10=23.50;20=22.00";
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 7), scale) << "the price scale as the table holds it";
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 5), "24.5") << "below ten kilograms the base price";

  // From ten kilograms the second price applies.
  Dlg().ItemGrid()->SetCellText(0, 1, "12 kg");
  Dlg().View().OnCalculateTotals();
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 5), "23.50");
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 6), "282.00");

  Key(&Dlg(), Qt::Key_F2);
  ASSERT_EQ(Count("protadr"), 1) << ::testing::PrintToString(Messages());
  EXPECT_EQ(One("SELECT NAME1 FROM protadr"), "Bäckerei Größwang");
  auto line = Rows("SELECT KURZBEZ, STAFFEL, PREIS FROM protpr");
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0][0], "2200");
  EXPECT_EQ(line[0][1], scale) << "stored as it was picked";
  EXPECT_DOUBLE_EQ(std::stod(line[0][2]), 23.5);

  // Opened again, the scale and the price are those of the save.
  NewDocument(6);
  QRect cell = Overview()->RowRect(0);
  QTest::mouseClick(Overview()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(Overview()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  Settle();
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 1);
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 7), scale);
  EXPECT_EQ(Dlg().ItemGrid()->CellText(0, 5), "23.50");
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstSteps, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
