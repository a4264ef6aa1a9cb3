/*
 * Drives the selection dialog CSelektF on SQLite and Postgres. Most tests set its mode, source and
 * table members directly, call OnInitDialog without showing the dialog, and read the list widget.
 * The last test goes through SelectTable and SelectDataSource, which open the dialog themselves,
 * so its clicks are queued before each call and run inside the dialog's event loop.
 */
#include <QListWidget>
#include <QPushButton>

#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/ui/CSelektF.h"
#include "dataui/ModalRun.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

// Keeps the widget's order, so entries[1] in the column test is the row that setCurrentRow(1)
// selects.
Strings Entries(QListWidget* list) {
  Strings out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

class SelectionDialog : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base set-up only returns from that function, so it has to be checked here
    // before tables are created.
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
  }
};

TEST_P(SelectionDialog, ColumnsOfTheGivenSourceAndTable) {
  CSelektF dialog;
  dialog.m_mode = CSelektF::kProductColumns;
  dialog.m_dsn = DataSource();
  dialog.m_table = "PRODUKTE";
  Config().ODBCPRDSN = "KalvoGibtsNicht";  // the given source counts, not the configured one
  dialog.OnInitDialog();
  Strings entries = Entries(dialog.m_list);
  EXPECT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[1], Folded("ARTNR"));
  // Moving the current row is enough to fill m_result; no OK click is needed.
  dialog.m_list->setCurrentRow(1);
  EXPECT_EQ(dialog.m_result, Folded("ARTNR"));

  CSelektF addresses;
  addresses.m_mode = CSelektF::kAddressColumns;
  addresses.OnInitDialog();
  EXPECT_EQ(Entries(addresses.m_list).size(), 27u);
}

TEST_P(SelectionDialog, TablesOfADataSource) {
  CSelektF dialog;
  dialog.m_mode = CSelektF::kTables;
  dialog.m_subMode = 1;
  dialog.OnInitDialog();
  Strings entries = Entries(dialog.m_list);
  // Sorted, so the test does not depend on the order in which the engine names its tables.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (Strings{Folded("ADRESSEN"), Folded("PRODUKTE")}));
}

// A source or table that cannot be read: the dialog shows the database's text once and lists
// nothing.
TEST_P(SelectionDialog, AFailedReadIsShownOnceAndListsNothing) {
  const std::string missing = IsPg() ? "KalvoGibtsNicht" : "!" + Dir().File("fehlt/daten.db");
  const struct {
    const char* what;
    int mode;
    std::string dsn, table;
  } cases[] = {
      {"address columns of a missing source", CSelektF::kAddressColumns, missing, ""},
      {"product columns of a missing table", CSelektF::kProductColumns, "", "FEHLT"},
      {"tables of a missing source", CSelektF::kTables, missing, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, because the single message expected below must belong to this case.
    Prompter().ClearTranscript();
    CSelektF dialog;
    dialog.m_mode = c.mode;
    dialog.m_subMode = 1;
    dialog.m_dsn = c.dsn;
    dialog.m_table = c.table;
    dialog.OnInitDialog();
    EXPECT_TRUE(Entries(dialog.m_list).empty());
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_FALSE(Messages()[0].empty());
  }
}

TEST_P(SelectionDialog, SelectTableAndDataSourceChangeTheTextOnlyOnOk) {
  std::string table = "alt";
  test::WhenModalOpens([](QWidget* modal) {
    auto* dialog = qobject_cast<CSelektF*>(modal);
    // A failed assertion only leaves the lambda; WhenModalOpens then rejects a dialog that is
    // still visible, so SelectTable can return.
    ASSERT_NE(dialog, nullptr);
    dialog->m_list->setCurrentRow(0);
    dialog->findChild<QPushButton*>("1")->click();
  });
  EXPECT_TRUE(SelectTable(table, 0, DataSource(), "", ""));
  EXPECT_TRUE(table == Folded("ADRESSEN") || table == Folded("PRODUKTE")) << table;

  std::string source = "alt";
  test::WhenModalOpens([](QWidget* modal) {
    static_cast<CSelektF*>(modal)->findChild<QPushButton*>("1")->click();  // OK, nothing chosen
  });
  EXPECT_FALSE(SelectDataSource(source));
  test::WhenModalOpens([](QWidget* modal) {
    auto* dialog = static_cast<CSelektF*>(modal);
    EXPECT_GE(dialog->m_sources.size(), 3u);
    dialog->m_list->setCurrentRow(0);
    dialog->findChild<QPushButton*>("2")->click();  // Abbrechen
  });
  EXPECT_FALSE(SelectDataSource(source));
  // Neither OK without a choice nor a cancel after choosing a row may touch the caller's string.
  EXPECT_EQ(source, "alt");
  test::WhenModalOpens([](QWidget* modal) {
    auto* dialog = static_cast<CSelektF*>(modal);
    // Searched by text, because the test does not know the row. If the entry were missing, nothing
    // would be chosen and the call would return false, as in the first case.
    for (int i = 0; i < dialog->m_list->count(); ++i)
      if (dialog->m_list->item(i)->text() == "KalvoSqliteDsn") dialog->m_list->setCurrentRow(i);
    dialog->findChild<QPushButton*>("1")->click();
  });
  EXPECT_TRUE(SelectDataSource(source));
  EXPECT_EQ(source, "KalvoSqliteDsn");
}

INSTANTIATE_TEST_SUITE_P(Engines, SelectionDialog, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
