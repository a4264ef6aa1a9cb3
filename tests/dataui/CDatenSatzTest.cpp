/*
 * Runs the record editor as a modal dialog on the start tables and checks what its keys and
 * buttons do to the database. Prepare fills the editor's public fields from the table description
 * just read; RunModal then opens the dialog, runs the test's steps inside it and returns the
 * dialog's result. Changing, appending and deleting each leave the ID concerned in a field of
 * their own, and the tests read the table afterwards to see what was written.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/TableFields.h"
#include "data/ui/CDatenSatz.h"
#include "data/ui/CPropertyList.h"
#include "dataui/ModalRun.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using test::RunModal;
using Strings = std::vector<std::string>;

class RecordEditor : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
    // Set before Prepare, which hands the automatic columns to the editor; these rows get the mark
    // [AUTOWERT] and a read-only field.
    Config().ODBCAUTO = {"ID", "SUCHBEGRIFF"};
  }
  // The editor on the address with this ID, as the address picture opens it.
  void Prepare(CDatenSatz& editor, int id) {
    // Fills the column names and types that are copied below, so it has to come first.
    ASSERT_TRUE(ReadAddressTableFields().updatable);
    editor.m_names = AddressTableColumns();
    editor.m_types = AddressTableColumnTypes();
    editor.auto_ = AddressAutoColumns();
    editor.m_kind = 1;
    // A negative reference is the record's ID: -2 opens the address with ID 2. Zero and above is a
    // row of the result list, as in the product test.
    editor.m_recordRef = -id;
    editor.m_caption = "'Adress'-Datensatz - bearbeiten, anfügen löschen";
  }
  // The index in m_names is also the row in the list. PostgreSQL turns unquoted names into lower
  // case, so the name is folded before it is compared. Gives -1 for a column the table lacks.
  int RowOf(CDatenSatz& editor, const std::string& name) {
    for (size_t i = 0; i < editor.m_names.size(); ++i)
      if (editor.m_names[i] == Folded(name)) return int(i);
    return -1;
  }
  std::string One(const std::string& sql) {
    auto rows = Rows(sql);
    // The marker keeps a missing record apart from an empty value.
    return rows.empty() ? "<none>" : rows[0][0];
  }
};

TEST_P(RecordEditor, ShowsTheRecordWithTypedLabelsAndReadOnlyAutoColumns) {
  CDatenSatz editor;
  Prepare(editor, 2);
  RunModal(editor, [&] {
    EXPECT_EQ(editor.windowTitle(), "'Adress'-Datensatz - bearbeiten, anfügen löschen");
    int id = RowOf(editor, "ID"), zuname = RowOf(editor, "ZUNAME");
    EXPECT_EQ(editor.RowAt(zuname).name, Folded("ZUNAME") + " [VarChar:50]");
    // Start and end of the label are compared, the size between them is left open.
    EXPECT_EQ(editor.RowAt(id).name.rfind(Folded("ID") + " [Integer:", 0), 0u);
    EXPECT_TRUE(EndsWith(editor.RowAt(id).name, " [AUTOWERT]")) << editor.RowAt(id).name;
    EXPECT_EQ(editor.RowAt(zuname).value, "Größwang");
    EXPECT_EQ(editor.m_list->currentRow(), 0);
    editor.m_list->MoveCurrentRow(id, editor.m_rowCount);
    EXPECT_TRUE(editor.m_list->Editor()->isReadOnly());
    editor.m_list->MoveCurrentRow(zuname, editor.m_rowCount);
    EXPECT_FALSE(editor.m_list->Editor()->isReadOnly());
    EXPECT_EQ(editor.width(), 660);
    // Clearing empties the rows on screen and leaves the stored record alone, so reading again
    // brings the old value back.
    editor.OnClearFields();
    EXPECT_EQ(editor.RowAt(zuname).value, "");
    editor.OnReadFields();
    EXPECT_EQ(editor.RowAt(zuname).value, "Größwang");
  });
}

// The first row's editor, shown as the dialog opens, leaves its label whole.
TEST_P(RecordEditor, TheFirstRowsEditorLeavesItsLabelWhole) {
  CDatenSatz editor;
  Prepare(editor, 2);
  RunModal(editor, [&] {
    CPropertyList* list = editor.m_list;
    ASSERT_EQ(list->currentRow(), 0);
    QLineEdit* edit = list->Editor();
    ASSERT_TRUE(edit->isVisible());
    const QString label = QString::fromStdString(editor.RowAt(0).name);
    // The divider alone is not enough as a bound: a label wider than its column has to push the
    // editor further right.
    EXPECT_GE(edit->x(), 3 + list->fontMetrics().horizontalAdvance(label))
        << label.toStdString() << " editor at " << edit->x();
    EXPECT_GE(edit->x(), list->Divider());
    EXPECT_EQ(edit->y(), list->visualItemRect(list->item(0)).top());
  });
}

TEST_P(RecordEditor, F4ChangesTheRecordAndStoresTypedLineBreaks) {
  CDatenSatz editor;
  Prepare(editor, 1);
  int result = RunModal(editor, [&] {
    int info = RowOf(editor, "INFO");
    editor.m_list->MoveCurrentRow(info, editor.m_rowCount);
    QLineEdit* edit = editor.m_list->Editor();
    edit->selectAll();
    // The doubled backslash types two characters, a backslash and an n; saving turns the pair into
    // CR LF.
    QTest::keyClicks(edit, "Zeile 1\\nZeile 2");
    QTest::keyClick(edit, Qt::Key_F4);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(editor.m_modifiedId, 1);
  EXPECT_EQ(One("SELECT INFO FROM ADRESSEN WHERE ID=1"), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(One("SELECT ZUNAME FROM ADRESSEN WHERE ID=1"), "Müller");
}

TEST_P(RecordEditor, F2AppendsACopyWithTheNextKey) {
  // Only the search column is filled by the database; the editor gives the new ID.
  Config().ODBCAUTO = {"SUCHBEGRIFF"};
  CDatenSatz editor;
  Prepare(editor, 3);
  int result = RunModal(editor, [&] { QTest::keyClick(editor.m_list->Editor(), Qt::Key_F2); });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(editor.m_appendedId, 4);
  // The copy carries the values of record 3, whose ID was the highest, under the new ID 4.
  EXPECT_EQ(One("SELECT ZUNAME FROM ADRESSEN WHERE ID=4"), "Öztürk");
}

TEST_P(RecordEditor, EnterAndEscapeStayInTheFieldAndCancelWritesNothing) {
  CDatenSatz editor;
  Prepare(editor, 1);
  int result = RunModal(editor, [&] {
    QLineEdit* edit = editor.m_list->Editor();
    QTest::keyClicks(edit, "x");
    // A QDialog by itself closes on Escape and may press its default button on Enter, so the
    // dialog still being visible shows that the field kept these keys.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    int rows = editor.m_rowCount;
    editor.m_list->MoveCurrentRow(0, rows);
    QTest::keyClick(editor.m_list->Editor(), Qt::Key_Up);
    EXPECT_EQ(editor.m_list->currentRow(), rows - 1) << "up on the first row: the last";
    QTest::keyClick(editor.m_list->Editor(), Qt::Key_Tab);
    EXPECT_EQ(editor.m_list->currentRow(), 0) << "tab on the last row: the first";
    QTest::keyClick(editor.m_list->Editor(), Qt::Key_Down);
    EXPECT_EQ(editor.m_list->currentRow(), 1);
    // Buttons are found by object name; the one named 2 leaves the dialog with Rejected.
    editor.findChild<QPushButton*>("2")->click();
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(editor.m_modifiedId, 0);
  // The statements recorded during the test would show an UPDATE even if it had changed no value.
  for (const auto& s : statements_) EXPECT_EQ(s.find("UPDATE"), std::string::npos) << s;
}

TEST_P(RecordEditor, F8AsksAndNoKeepsTheDialogOpen) {
  CDatenSatz editor;
  Prepare(editor, 2);
  int result = RunModal(editor, [&] {
    // The answer has to be queued before the key is pressed, because the question is asked and
    // answered while the key is handled.
    Prompter().QueueResult(DialogResult::Cancel);  // "Nein"
    QTest::keyClick(editor.m_list->Editor(), Qt::Key_F8);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(Messages().back(), "Wollen Sie den Datensatz mit der ID=2 wirklich löschen?");
    Prompter().QueueResult(DialogResult::Ok);  // "Ja"
    // With the second answer the deletion goes through and closes the dialog, so this has to be
    // the last step.
    editor.OnDelete();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(editor.m_deletedId, 2);
  EXPECT_EQ(One("SELECT COUNT(*) FROM ADRESSEN WHERE ID=2"), "0");
}

TEST_P(RecordEditor, ProductsComeFromTheirResultRow) {
  // Row 0 of the result list holds ID 3. The reference 0 below points to that row, and the editor
  // loads product 3 through it.
  ProductResultColumns()[ProductResult::ID] = {"3"};
  ASSERT_TRUE(ReadProductTableFields().updatable);
  CDatenSatz editor;
  editor.m_names = ProductTableColumns();
  editor.m_types = ProductTableColumnTypes();
  editor.m_kind = 2;
  editor.m_recordRef = 0;
  RunModal(editor, [&] { EXPECT_EQ(editor.RowAt(RowOf(editor, "ARTNR")).value, "3300"); });
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordEditor, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
