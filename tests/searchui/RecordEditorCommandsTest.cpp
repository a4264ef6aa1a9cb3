/*
 * Tests the record editor that opens over the selection list, and what the list and recipient show
 * once it closes, on SQLite and on PostgreSQL. The editor is modal, so each test first registers a
 * callback that will work in it and only then gives the command that opens it. Inside, F4 stores a
 * change, F2 appends a record and F8 deletes it. Afterwards the tests compare the table, the list
 * and the recipient, since an edit has to reach whichever of them shows the record.
 */
#include <QLineEdit>
#include <QTest>

#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/search/ProductSearchCommands.h"
#include "app/ui/editor/SelectionListCommands.h"
#include "core/CommandIds.h"
#include "data/ResultLists.h"
#include "data/ui/CDatenSatz.h"
#include "searchui/SearchWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;
using Strings = std::vector<std::string>;

class RecordEditorCommands : public test::SearchWindow {
 protected:
  // Sets the value of a column's row in the open editor and presses a key in its field.
  static void Type(CDatenSatz* editor, const std::string& column, const std::string& text,
                   Qt::Key key) {
    for (int i = 0; i < editor->m_rowCount; ++i) {
      if (!EqualsColumn(editor->m_names[size_t(i)], column)) continue;
      // Moves the input field to the row found. It has to happen before Editor() is used, so that
      // the typed text lands in this column.
      editor->m_list->MoveCurrentRow(i, editor->m_rowCount);
      QLineEdit* edit = editor->m_list->Editor();
      // Selected text is replaced by the first key, so the old value does not remain in front of
      // the new one.
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromStdString(text));
      QTest::keyClick(edit, key);
      return;
    }
    // Reached only if no row has this name; nothing was typed and no key was pressed.
    ADD_FAILURE() << "no row " << column;
  }
  // PostgreSQL reports the column names in lower case, so ZUNAME must also match zuname. Being
  // static, it can be called from callbacks that do not capture the test.
  static bool EqualsColumn(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
  }
  std::string One(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() ? "<none>" : rows[0][0];
  }
};

TEST_P(RecordEditorCommands, ChangingAnAddressUpdatesItsRowAndTheRecipient) {
  Command(cmd::ShowAllAddresses);
  std::vector<std::string> ids = ColumnTexts(0);
  int row = int(std::find(ids.begin(), ids.end(), "2") - ids.begin());
  Click(row);
  // Forgets the row taken by the click, so the entry expected below comes from the editor alone.
  taken_.clear();
  WhenModalOpens([](QWidget* modal) {
    auto* editor = qobject_cast<CDatenSatz*>(modal);
    // Leaves only the callback if another kind of dialog has opened; the test itself goes on.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "'Adress'-Datensatz - bearbeiten, anfügen löschen");
    Type(editor, "ZUNAME", "Großwang-Huber", Qt::Key_F4);
  });
  Command(cmd::EditAddressRecord);
  EXPECT_EQ(One("SELECT ZUNAME FROM ADRESSEN WHERE ID=2"), "Großwang-Huber");
  EXPECT_EQ(Cell(row, 1), "Frau Sophie Großwang-Huber") << "the list row is rewritten";
  EXPECT_EQ(List()->topLevelItemCount(), 3) << "the list itself stays";
  EXPECT_EQ(taken_, std::vector<int>{row}) << "and the address is taken again";
  EXPECT_EQ(Edit(idc::Recipient1), "Frau Sophie Großwang-Huber");
}

// Sorting separates the view from the results. Customer 2 is in view row 1 but in result row 0, so
// writing to result row 1 would overwrite Müller.
TEST_P(RecordEditorCommands, AChangedAddressInASortedListRewritesItsOwnResultRow) {
  Command(cmd::ShowAllAddresses);  // by surname: Größwang, Müller, Öztürk
  Dlg().SelectionListActions().OnColumnClick(0);  // by customer number: 1, 2, 3
  ASSERT_EQ(ColumnTexts(0), (Strings{"1", "2", "3"}));
  Click(1);
  WhenModalOpens([](QWidget* modal) {
    Type(static_cast<CDatenSatz*>(modal), "ZUNAME", "Großwang-Huber", Qt::Key_F4);
  });
  Command(cmd::EditAddressRecord);
  EXPECT_EQ(Cell(1, 1), "Frau Sophie Großwang-Huber");
  const auto& names = AddressResultColumns()[AddressResult::NAME3];
  EXPECT_EQ(names, (Strings{"Frau Sophie Großwang-Huber", "Herr Dr. Jürgen Müller",
                            "Herr Lukas Öztürk"}))
      << "the row found by its place in the results, not by its place in the view";
  // Clicks both rows again to show that each still leads to its own address after the change.
  Click(0);
  EXPECT_EQ(Edit(idc::Recipient1), "Herr Dr. Jürgen Müller");
  Click(1);
  EXPECT_EQ(Edit(idc::Recipient1), "Frau Sophie Großwang-Huber");
}

TEST_P(RecordEditorCommands, AppendingListsTheNewAddressAndDeletingRemovesItsRow) {
  // Only the search column is filled by the database; the editor gives the new ID.
  Config().ODBCAUTO = {"SUCHBEGRIFF"};
  Command(cmd::ShowAllAddresses);
  Click(0);
  WhenModalOpens([](QWidget* modal) {
    Type(static_cast<CDatenSatz*>(modal), "ZUNAME", "Neu", Qt::Key_F2);
  });
  Command(cmd::EditAddressRecord);
  EXPECT_EQ(One("SELECT ZUNAME FROM ADRESSEN WHERE ID=4"), "Neu");
  EXPECT_EQ(ColumnTexts(0), Strings{"4"});
  EXPECT_EQ(Dlg().Recipient().Values().currentAddressId, 4);

  Command(cmd::ShowAllAddresses);
  Click(0);
  // Read before the deletion, since row 0 shows another address afterwards.
  std::string first = Cell(0, 0);
  WhenModalOpens([this](QWidget* modal) {
    // Queued before F8, because the question is asked while the key is being handled.
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    QTest::keyClick(static_cast<CDatenSatz*>(modal)->m_list->Editor(), Qt::Key_F8);
  });
  Dlg().SelectionListActions().OnKeyDown(Qt::Key_Space);  // Space does what a double click does
  // Four addresses after the append, less the one deleted.
  EXPECT_EQ(List()->topLevelItemCount(), 3);
  EXPECT_EQ(One("SELECT COUNT(*) FROM ADRESSEN WHERE ID=" + first), "0");
}

TEST_P(RecordEditorCommands, TheAddressPictureOpensTheRecipientsRecord) {
  // The number field alone decides which record opens; no search has been made and no row is
  // selected.
  SetEdit(idc::CustomerNumber, "3");
  // Stays empty if no editor opens, so the comparison below fails in that case too.
  std::string shown;
  WhenModalOpens([&shown](QWidget* modal) {
    auto* editor = static_cast<CDatenSatz*>(modal);
    for (int i = 0; i < editor->m_rowCount; ++i)
      if (EqualsColumn(editor->m_names[size_t(i)], "ZUNAME")) shown = editor->RowAt(i).value;
  });
  Command(idc::EditAddressButton);
  EXPECT_EQ(shown, "Öztürk");
  EXPECT_EQ(SearchState().selectionListMode, kListAddressResults);
}

TEST_P(RecordEditorCommands, ChangingAProductListsJustThatProduct) {
  EditCell(0, 3, "%");
  Command(cmd::SearchWholeProductList);
  // The products are listed as 1100, 2200 and 3300, so row 1 is the product with ID 2.
  Click(1);  // 2200
  WhenModalOpens([](QWidget* modal) {
    auto* editor = qobject_cast<CDatenSatz*>(modal);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "'Produkt'-Datensatz - bearbeiten, anfügen löschen");
    Type(editor, "BEZEICHNUNG", "Kaffee, stark", Qt::Key_F4);
  });
  Dlg().SelectionListActions().OnDblClk();
  EXPECT_EQ(One("SELECT BEZEICHNUNG FROM PRODUKTE WHERE ID=2"), "Kaffee, stark");
  EXPECT_EQ(ColumnTexts(1), Strings{"2200"});
  // The list is narrowed to one product through this filter. It must be empty again, or later
  // searches would find just that product.
  EXPECT_EQ(SearchState().productIdFilter, "");
}

TEST_P(RecordEditorCommands, SpaceWithoutASelectedRowOpensNothing) {
  Command(cmd::ShowAllAddresses);
  List()->clearSelection();
  bool opened = false;
  // The callback can also be called without a dialog, so only a real one sets the flag.
  WhenModalOpens([&opened](QWidget* modal) { opened = modal != nullptr; });
  Dlg().SelectionListActions().OnKeyDown(Qt::Key_Space);
  // Gives a dialog or callback still waiting in the event queue the chance to show up before the
  // check.
  QApplication::processEvents();
  EXPECT_FALSE(opened);
}

// Runs the editor tests on both engines, whose column names differ in case.
INSTANTIATE_TEST_SUITE_P(Engines, RecordEditorCommands,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
