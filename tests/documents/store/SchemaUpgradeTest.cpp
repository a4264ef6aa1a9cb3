/*
 * Checks that opening the document store brings old header and line tables up to date. A test
 * prepares tables with Run, opens them through DocumentStoreDb, and compares the returned texts
 * with the recorded SQL, the event log and the message list. The store hands notices and errors
 * back to its caller, so the message list must stay empty. What the store has learned about a
 * table lasts as long as the process, so RestartProgram stands between steps that need a new
 * check. The last test runs a save and a query on a copy of the start data.
 */
#include <filesystem>
#include <unistd.h>

#include "documents/StoredDocumentLoad.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;
using test::Strings;
namespace fs = std::filesystem;

// Tables as an older program version left them: without the salutation and variable columns,
// and item rows without a unit.
const Strings kOldTables = {
    "DROP TABLE protadr", "DROP TABLE protpr",
    "CREATE TABLE protadr (ID INTEGER PRIMARY KEY, DOCTYPE INTEGER, DOCNR INTEGER, "
    "DOCDATUM INTEGER, NAME1 VARCHAR(80), BEZAM INTEGER, AUSGABE INTEGER, STORNO INTEGER, "
    "MAHNUNG INTEGER)",
    "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1) VALUES (1, 0, 202500001, 20250101, 'Alt')",
    "CREATE TABLE protpr (ID INTEGER PRIMARY KEY, ADRID INTEGER, KURZBEZ VARCHAR(80))"};

class SchemaUpgrade : public StoreTest {
 protected:
  // Builds the full expected text, since the tests compare it exactly. A notice names one column
  // and its width for a whole group: PERSANREDE with 100 stands for six added columns, VAR1 with
  // 30 for six more.
  std::string Notice(const std::string& dsn, const std::string& table, const std::string& column,
                     int width) {
    return "Die Datenbank '" + dsn + "' und Tabelle '" + table +
           "' wird um ein Zeichenfeld mit dem Namen '" + column + "' und der Zeichenlänge von " +
           std::to_string(width) + " Zeichen erweitert!";
  }
  Strings Alters() const {
    Strings out;
    // rfind with position 0 can match at the start of the statement alone, so this is a prefix
    // test; a statement with ALTER further in is not collected.
    for (const auto& s : statements_)
      if (s.rfind("ALTER", 0) == 0) out.push_back(s);
    return out;
  }
};

TEST_P(SchemaUpgrade, AnOldTableGetsTheMissingColumnsOnce) {
  Run(kOldTables);
  DocumentStore& store = DocumentStoreDb();
  Strings told = store.OpenHeaderDb();
  for (const std::string& text : store.OpenLineDb()) told.push_back(text);
  // The comparison is exact, including the order and the blank after INTEGER. The first six
  // statements are the PERSANREDE group, the next six, from KOPIEVER on, the VAR1 group, and the
  // last belongs to the line table.
  EXPECT_EQ(Alters(), (Strings{"ALTER TABLE protadr ADD COLUMN SELDATUM INTEGER ",
                               "ALTER TABLE protadr ADD COLUMN TELEFON VARCHAR(25)",
                               "ALTER TABLE protadr ADD COLUMN PERSANREDE VARCHAR(100)",
                               "ALTER TABLE protadr ADD COLUMN TITEL VARCHAR(20)",
                               "ALTER TABLE protadr ADD COLUMN VORNAME VARCHAR(40)",
                               "ALTER TABLE protadr ADD COLUMN ZUNAME VARCHAR(40)",
                               "ALTER TABLE protadr ADD COLUMN KOPIEVER INTEGER ",
                               "ALTER TABLE protadr ADD COLUMN VAR1 VARCHAR(30)",
                               "ALTER TABLE protadr ADD COLUMN VAR2 VARCHAR(30)",
                               "ALTER TABLE protadr ADD COLUMN VAR3 VARCHAR(30)",
                               "ALTER TABLE protadr ADD COLUMN VAR4 VARCHAR(30)",
                               "ALTER TABLE protadr ADD COLUMN VAR5 VARCHAR(30)",
                               "ALTER TABLE protpr ADD COLUMN MEINHEIT VARCHAR(20)"}));
  EXPECT_EQ(told, (Strings{Notice(DataSource(), "protadr", "PERSANREDE", 100),
                           Notice(DataSource(), "protadr", "VAR1", 30),
                           Notice(DataSource(), "protpr", "MEINHEIT", 20)}));
  EXPECT_TRUE(Messages().empty()) << "the command shows them, not the store";
  // kOldTables gives protadr 9 columns and the two groups add 6 each, so the list must hold 21
  // names without the table being read again.
  EXPECT_EQ(store.m_headerColumns.size(), 9u + 12u);
  // The value buffers run parallel to the column names, so added columns must extend both.
  EXPECT_EQ(store.m_apHeaderData.size(), store.m_headerColumns.size());
  store.CloseLineDb();
  store.CloseHeaderDb();
  // The upgrade must keep existing rows; the added columns are NULL in them.
  EXPECT_EQ(Rows("SELECT NAME1, PERSANREDE, VAR5, KOPIEVER FROM protadr"),
            (std::vector<Strings>{{"Alt", "<NULL>", "<NULL>", "<NULL>"}}));
  // protpr has no rows, so the 0 says nothing about values: the query succeeds only if MEINHEIT
  // really exists.
  EXPECT_EQ(Rows("SELECT COUNT(MEINHEIT) FROM protpr"), (std::vector<Strings>{{"0"}}));

  // Opened again in this process: no check at all. In a new process: a check, no changes (the
  // names come back in lower case from PostgreSQL).
  statements_.clear();
  EXPECT_TRUE(store.OpenHeaderDb().empty());
  store.CloseHeaderDb();
  EXPECT_TRUE(statements_.empty()) << ::testing::PrintToString(statements_);
  RestartProgram();
  // The store is fetched anew here, because RestartProgram has put the program-wide records back
  // to their start.
  EXPECT_TRUE(DocumentStoreDb().OpenHeaderDb().empty());
  EXPECT_TRUE(DocumentStoreDb().OpenLineDb().empty());
  EXPECT_EQ(statements_, (Strings{"SELECT * FROM protadr LIMIT 1", "SELECT * FROM protpr LIMIT 1"}));
  EXPECT_TRUE(Messages().empty());
}

// A read that opens the store first hands the open's notices up before its own failure (the
// old table lacks more than the added columns), in the order they arose, for its command.
TEST_P(SchemaUpgrade, AReadHandsUpTheNoticesOfItsOpenFirst) {
  Run(kOldTables);
  // Cleared so that entry 0 below is the first one the load itself writes.
  eventLog_.clear();
  const LoadedDocument loaded = LoadStoredDocument(1);
  EXPECT_FALSE(loaded.headerFound);
  // An assertion that ends the test, because the next check indexes eventLog_[0].
  ASSERT_FALSE(eventLog_.empty());
  // The notices are not in the event log, so its first entry is the read's failure, expected
  // third. No MEINHEIT notice is expected, although the line table is old too.
  EXPECT_EQ(loaded.messages, (Strings{Notice(DataSource(), "protadr", "PERSANREDE", 100),
                                      Notice(DataSource(), "protadr", "VAR1", 30),
                                      eventLog_[0]}));
  EXPECT_TRUE(Messages().empty());
}

TEST_P(SchemaUpgrade, EachGroupIsAddedOnItsOwn) {
  Run({"DROP TABLE protadr",
       "CREATE TABLE protadr (ID INTEGER PRIMARY KEY, DOCNR INTEGER, PERSANREDE VARCHAR(100), "
       "VAR10 VARCHAR(5))",
       "DROP TABLE protpr", "CREATE TABLE protpr (ID INTEGER PRIMARY KEY, MEINHEIT VARCHAR(20))"});
  EXPECT_TRUE(DocumentStoreDb().OpenHeaderDb().empty());
  EXPECT_TRUE(DocumentStoreDb().OpenLineDb().empty());
  // VAR10 counts as VAR1: the test looks for the name inside the column names.
  EXPECT_TRUE(Alters().empty()) << ::testing::PrintToString(Alters());
  EXPECT_TRUE(Messages().empty());
  // Without the restart the column list learned above would still stand, and the new table would
  // not be checked.
  RestartProgram();
  // The lower-case persanrede must count as present, so just the second group is missing: one
  // notice and six statements, starting with KOPIEVER.
  Run({"DROP TABLE protadr", "CREATE TABLE protadr (ID INTEGER PRIMARY KEY, persanrede VARCHAR(100))"});
  EXPECT_EQ(DocumentStoreDb().OpenHeaderDb(), Strings{Notice(DataSource(), "protadr", "VAR1", 30)});
  EXPECT_EQ(Alters().size(), 6u);
  EXPECT_EQ(Alters().front(), "ALTER TABLE protadr ADD COLUMN KOPIEVER INTEGER ");
}

TEST_P(SchemaUpgrade, AFailingAlterIsReportedAndTheColumnStillCounts) {
  // KOPIEVER exists but VAR1 does not, so the second group is added as a whole and its first
  // statement fails on the duplicate column.
  Run({"DROP TABLE protadr",
       "CREATE TABLE protadr (ID INTEGER PRIMARY KEY, PERSANREDE VARCHAR(100), KOPIEVER INTEGER)"});
  DocumentStore& store = DocumentStoreDb();
  const Strings told = store.OpenHeaderDb();
  ASSERT_EQ(told.size(), 2u);  // the notice, then the one failed statement
  EXPECT_EQ(told[0], Notice(DataSource(), "protadr", "VAR1", 30));
  // Read as the message box shows it.
  EXPECT_NE(NormalizeMessageLineEnds(told[1])
                .find("SQL-Anweisung:\r\nALTER TABLE protadr ADD COLUMN KOPIEVER INTEGER "),
            std::string::npos);
  // The log takes the failure in its raw form, before line ends are normalized, and not the
  // notice.
  EXPECT_EQ(eventLog_, Strings{told[1]});
  EXPECT_TRUE(Messages().empty());
  // Compared without case, because PostgreSQL returns unquoted names in lower case.
  EXPECT_EQ(std::count_if(store.m_headerColumns.begin(), store.m_headerColumns.end(),
                          [](const std::string& n) { return EqualsNoCase(n, "KOPIEVER"); }),
            1);
  // Three columns from the start plus VAR1 to VAR5 make 8; listing the refused KOPIEVER a second
  // time would make 9.
  EXPECT_EQ(store.m_headerColumns.size(), 3u + 5u);
  // VAR5 is the last of its group, so this query shows that the statements after the failed one
  // still ran.
  EXPECT_EQ(Rows("SELECT COUNT(VAR5) FROM protadr"), (std::vector<Strings>{{"0"}}));
}


TEST_P(SchemaUpgrade, AnUnreachableSourceIsToldAndTheQueryFailsInTurn) {
  Config().ODBCPROTADRDSN = IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt.db");
  DocumentStore& store = DocumentStoreDb();
  EXPECT_EQ(store.OpenHeaderDb().size(), 1u) << "the connection's error, for the command to show";
  EXPECT_TRUE(eventLog_.empty());
  const QueriedRows failed = store.QueryHeaders({}, 10);
  EXPECT_EQ(failed.rows, 0);
  EXPECT_FALSE(failed.failure.Ok()) << "the query fails in turn, for its command to show";
  EXPECT_TRUE(Messages().empty());
  // Closing must also work after an open that never got a connection.
  EXPECT_EQ(store.CloseHeaderDb(), 0);
  // The list was never learned: the next open in the process checks the table.
  ConfigureStore();
  statements_.clear();
  EXPECT_TRUE(store.OpenHeaderDb().empty());
  EXPECT_EQ(statements_, Strings{"SELECT * FROM protadr LIMIT 1"});
}

TEST_P(SchemaUpgrade, AnotherStoreOfTheNextProfileIsCheckedToo) {
  EXPECT_TRUE(DocumentStoreDb().OpenHeaderDb().empty());
  DocumentStoreDb().CloseHeaderDb();
  // Only the table name changes, with no restart in between: the list learned for protadr must not
  // be taken for altbelege.
  Config().ODBCPROTADRTABLE = "altbelege";
  Run({"CREATE TABLE altbelege (ID INTEGER PRIMARY KEY, DOCNR INTEGER)"});
  statements_.clear();
  EXPECT_EQ(DocumentStoreDb().OpenHeaderDb().size(), 2u) << "a notice for each group";
  EXPECT_EQ(Alters().size(), 12u);
  // The 2 columns created above plus the 12 added.
  EXPECT_EQ(DocumentStoreDb().m_headerColumns.size(), 14u);
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgrade, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

// A database file speaks the LIMIT form whatever its switch says (a DSN follows its switch).
class DatabaseFileUpgrade : public StoreTest {};

TEST_P(DatabaseFileUpgrade, TakesTheLimitFormWhateverItsSwitch) {
  // Set before the first open, since a later one in the same process sends no check statement to
  // compare.
  Config().ODBCPROTADRTOP = 1;
  EXPECT_TRUE(DocumentStoreDb().OpenHeaderDb().empty());
  EXPECT_EQ(statements_, Strings{"SELECT * FROM protadr LIMIT 1"});
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseFileUpgrade, ::testing::Values(Engine::Sqlite),
                         test::EngineName);

// A new data folder seeded from the start data saves and reads documents without any upgrade.
class StartDataStore : public test::DataTest {};

TEST_P(StartDataStore, TheSeededDocumentDatabaseTakesAnInvoice) {
  // Used again after the change of directory below, so this path has to be absolute.
  const std::string startDat = std::string(KALVO_BINARY_DIR) + "/bin/StartDat/";
  ASSERT_TRUE(fs::exists(startDat + "dokumente.db"));
  // Subfolders are skipped. The target is joined without a separator, so Dir().Path() must end in
  // one.
  for (const auto& entry : fs::directory_iterator(startDat))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), Dir().Path() + entry.path().filename().string());
  // The profile is read by its bare name and its data sources name a relative file, so both
  // resolve to the copy only from this directory.
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  auto profile = ReadCp1252Lines("standard.cfg");
  ASSERT_TRUE(profile);
  test::ApplyProfileLines(*profile);
  EXPECT_EQ(Config().ODBCPROTADRDSN, "!dokumente.db");
  EXPECT_EQ(Config().ODBCPROTPRDSN, "!dokumente.db");
  FixClock(20260314, 120000);
  DocumentSaveContext context;
  context.itemRowLines = 3;
  DocumentHeaderValues h;
  h.NAME1 = "Erste Rechnung";
  h.DOCDATUM = 20260314;
  int id = SaveDocument(h, {TypedItemLine("1", "A-1", "Erster Artikel", "20", "10", "10", "")}, context).id;
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
  // The display period spans the document's date, 20260314, so the period cannot keep the row out
  // of the query.
  Stored().displayPeriodFrom = 20260101;
  Stored().displayPeriodTo = 20261231;
  DocumentStore& store = DocumentStoreDb();
  EXPECT_TRUE(store.OpenHeaderDb().empty()) << "the start data need no upgrade";
  HeaderQueryInputs in;
  in.headerSelect = {"DOCNR", "NAME1"};
  in.headerOrder = "ID";
  EXPECT_EQ(store.QueryHeaders(in, 10).rows, 1);
  // Column 0 is DOCNR, the first name in headerSelect. Numbering within 2026 starts at zero, hence
  // 202600000. The value is read before the store is closed.
  EXPECT_EQ(store.HeaderValue(0, 0), "202600000");
  store.CloseHeaderDb();
  EXPECT_TRUE(Messages().empty());
  // The copy took the document, the start data stay empty.
  EXPECT_EQ(test::QueryRows("DRIVER=SQLite3;Database=" + startDat + "dokumente.db",
                            "SELECT COUNT(*) FROM protadr")[0][0],
            "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, StartDataStore, ::testing::Values(Engine::Sqlite), test::EngineName);

}  // namespace
}  // namespace kalvo
