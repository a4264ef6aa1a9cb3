/*
 * Writes and deletes address and product records in real tables, on SQLite and on PostgreSQL, and
 * checks the outcome from three sides: the key returned, the SQL text gathered in statements_, and
 * the row read back by a query. Column names, type texts and values travel as parallel lists,
 * matched by position. A failure is expected in the returned outcome while Messages() stays empty,
 * since showing it is left to the caller. Tests that compare all of statements_ depend on it being
 * cleared after any earlier reading or writing.
 */
#include <cstdio>

#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/FieldNames.h"
#include "data/RecordWriter.h"
#include "data/TableFields.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The start tables hold three addresses and three products, which is why the first new key in
// these tests is 4.
class RecordWriter : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip raised in the base SetUp leaves only that function, so this one has to stop by itself
    // before it touches a database that is not there.
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
  }
  // The key written; what the caller would show stays in failure_.
  int Write(int kind, bool isUpdate, const Strings& names, const Strings& types,
            const Strings& values, const Strings& autoColumns) {
    // Kind 1 writes to the address table, kind 2 to the product table. failure_ is replaced on
    // each call, so it describes the latest write only.
    RecordWrite written = WriteRecordToTable(kind, isUpdate, names, types, values, autoColumns);
    failure_ = written.failure;
    return written.key;
  }
  // The auto columns are read at the time of the call, so a test can change them with
  // ApplyColumnListKey first.
  int Insert(const Strings& names, const Strings& types, const Strings& values) {
    return Write(1, false, names, types, values, AddressAutoColumns());
  }
  int Update(const Strings& names, const Strings& types, const Strings& values) {
    return Write(1, true, names, types, values, AddressAutoColumns());
  }
  Outcome failure_;
  std::string One(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
  }
  std::string Count(const std::string& table) { return One("SELECT COUNT(*) FROM " + table); }
  // The catalog of a table of this database, read through the data layer.
  void UseTable(const std::string& table) {
    // Reading the catalog fills AddressTableColumns and AddressTableColumnTypes for the new table.
    // Its statements are then dropped so that a test compares just those of its own write. A
    // failed ASSERT here leaves this helper only; the calling test goes on.
    Config().ODBCTABLE = table;
    ASSERT_TRUE(ReadAddressTableFields().updatable);
    statements_.clear();
  }
};

TEST_P(RecordWriter, InsertsWithTheNextKeyAndDoubledQuotes) {
  // The empty ID asks for a new key. The start of the type text decides the notation: "004" values
  // go in bare, "012" values in quotes with inner quotes doubled.
  EXPECT_EQ(Insert({"ID", "ZUNAME"}, {"004 010", "012 050"}, {"", "O'Neil"}), 4);
  // The first MAX yields 3, which makes the new key 4; the second one runs after the insert.
  EXPECT_EQ(statements_, (Strings{"SELECT MAX(ID) FROM ADRESSEN",
                                  "INSERT INTO ADRESSEN (ID, ZUNAME) values (4, 'O''Neil')",
                                  "SELECT MAX(ID) FROM ADRESSEN"}));
  EXPECT_EQ(One("SELECT ZUNAME FROM ADRESSEN WHERE ID=4"), "O'Neil");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(RecordWriter, BlankNumberIsWrittenAsZero) {
  // Here the number is a single blank and in the update below it is empty; both become 0, as an
  // empty place in the SQL would not parse.
  EXPECT_EQ(Insert({"ID", "ZUNAME", "KUNDENNR"}, {"004 010", "012 050", "004 010"},
                   {"", "Leer", " "}),
            4);
  // Index 0 is the MAX query, so the insert stands at index 1.
  EXPECT_EQ(statements_[1], "INSERT INTO ADRESSEN (ID, ZUNAME, KUNDENNR) values (4, 'Leer', 0)");
  EXPECT_EQ(One("SELECT KUNDENNR FROM ADRESSEN WHERE ID=4"), "0");
  statements_.clear();
  EXPECT_EQ(Update({"ID", "KUNDENNR"}, {"004 010", "004 010"}, {"1", ""}), 1);
  // The ID value serves twice: it is assigned like other columns and it also names the record in
  // the where clause. The two blanks after SET belong to the expected text.
  EXPECT_EQ(statements_, (Strings{"UPDATE ADRESSEN SET  ID=1, KUNDENNR=0 where ID=1"}));
  EXPECT_EQ(One("SELECT KUNDENNR FROM ADRESSEN WHERE ID=1"), "0");
}

TEST_P(RecordWriter, OnlyTheKeyColumnItselfGetsTheNewKey) {
  // IDNR begins with the key column's name and has the same type. If the key were matched by
  // prefix, 77 would be overwritten with 4.
  Run({"ALTER TABLE ADRESSEN ADD COLUMN IDNR INTEGER"});
  EXPECT_EQ(Insert({"ID", "IDNR", "ZUNAME"}, {"004 010", "004 010", "012 050"}, {"", "77", "X"}),
            4);
  EXPECT_EQ(One("SELECT IDNR FROM ADRESSEN WHERE ID=4"), "77");
}

TEST_P(RecordWriter, DatesAreTypedValuesAndBlankOnesStayOut) {
  Run({"CREATE TABLE TERMINE (ID INTEGER PRIMARY KEY, TAG DATE, UHR TIME, STEMPEL TIMESTAMP, "
       "NOTIZ VARCHAR(20))",
       "INSERT INTO TERMINE (ID, TAG, UHR, STEMPEL, NOTIZ) VALUES "
       "(1, '2024-01-02', '10:11:12', '2024-01-02 10:11:12', 'alt')"});
  UseTable("TERMINE");
  ASSERT_EQ(AddressTableColumnTypes().size(), 5u);
  // The leading number tells the kinds apart: 009 for DATE, 010 for TIME, 011 for TIMESTAMP. The
  // writer receives these texts with the values.
  EXPECT_EQ(AddressTableColumnTypes()[1].substr(0, 4), "009 ");
  EXPECT_EQ(AddressTableColumnTypes()[2].substr(0, 4), "010 ");
  EXPECT_EQ(AddressTableColumnTypes()[3].substr(0, 4), "011 ");

  // An update leaves blank date, time and timestamp columns alone.
  EXPECT_EQ(Write(1, true, AddressTableColumns(), AddressTableColumnTypes(),
                  {"1", " ", "", "", "neu"}, {}),
            1);
  // The assigned names come from the catalog and follow the engine's case, hence Folded; the ID in
  // the where clause is fixed text. TAG holds a blank and the other two are empty, yet all three
  // are left out.
  EXPECT_EQ(statements_,
            (Strings{"UPDATE TERMINE SET  " + Folded("ID") + "=1, " + Folded("NOTIZ") +
                     "='neu' where ID=1"}));
  // The three columns left out keep their old content, while NOTIZ changes from "alt" to "neu".
  EXPECT_EQ(Rows("SELECT TAG, UHR, STEMPEL, NOTIZ FROM TERMINE WHERE ID=1")[0],
            (Strings{"2024-01-02", "10:11:12", "2024-01-02 10:11:12", "neu"}));

  // A typed timestamp is written as typed; a blank one gets the default, blank dates stay NULL.
  EXPECT_EQ(Write(1, false, AddressTableColumns(), AddressTableColumnTypes(),
                  {"", "2024-05-06", "07:08:09", "2024-05-06 07:08:09", "typ"}, {}),
            2);
  EXPECT_EQ(Rows("SELECT TAG, UHR, STEMPEL FROM TERMINE WHERE ID=2")[0],
            (Strings{"2024-05-06", "07:08:09", "2024-05-06 07:08:09"}));
  EXPECT_EQ(Write(1, false, AddressTableColumns(), AddressTableColumnTypes(),
                  {"", "", "", "", "leer"}, {}),
            3);
  EXPECT_EQ(Rows("SELECT TAG, UHR, STEMPEL FROM TERMINE WHERE ID=3")[0],
            (Strings{"<NULL>", "<NULL>", "1900-01-01 00:00:00"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_P(RecordWriter, NonNumberForANumericColumnIsRefusedBeforeItRuns) {
  // Fills the product column names and types that both writes below pass on.
  ASSERT_TRUE(ReadProductTableFields().updatable);
  statements_.clear();
  // The values follow the order of the table, ID first, with the price at index 4. Its decimal
  // comma is what makes the record unacceptable.
  const Strings values = {"", "X-1", "Test", "Stk", "12,50", "20", ""};
  EXPECT_EQ(Write(2, false, ProductTableColumns(), ProductTableColumnTypes(), values, {}), 0);
  // Refused stands for a stop before the statement runs; an error from the database would be
  // Statement.
  EXPECT_EQ(failure_.Kind(), FailureKind::Refused);
  EXPECT_TRUE(Contains(failure_.Message(), "'12,50'")) << failure_.Message();
  EXPECT_TRUE(Contains(failure_.Message(), "SQL-Anweisung:"));
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
  ASSERT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(eventLog_[0], failure_.Message());
  EXPECT_EQ(Count("PRODUKTE"), "3");
  // The query for the highest key may already have run, so the list need not be empty; it must
  // only hold no INSERT.
  for (const auto& s : statements_) EXPECT_FALSE(Contains(s, "INSERT")) << s;

  Strings good = values;
  // Nothing but the comma changes. The record now gets key 4, so the refused attempt used up no
  // number.
  good[4] = "12.50";
  EXPECT_EQ(Write(2, false, ProductTableColumns(), ProductTableColumnTypes(), good, {}), 4);
  // Compared as a number, so that both "12.5" and "12.50" would pass.
  EXPECT_DOUBLE_EQ(std::stod(One("SELECT PREIS FROM PRODUKTE WHERE ID=4")), 12.5);
}

TEST_P(RecordWriter, FailedInsertReturnsZeroAndLeavesTheOthersAlone) {
  // Customer number 1001 already belongs to Müller, so the unique index makes the database reject
  // the second one.
  Run({"CREATE UNIQUE INDEX KUNDENNR_EINDEUTIG ON ADRESSEN (KUNDENNR)"});
  EXPECT_EQ(Insert({"ID", "ZUNAME", "KUNDENNR"}, {"004 010", "012 050", "004 010"},
                   {"", "Doppelt", "1001"}),
            0);
  // The values themselves are well formed, so the statement is sent and fails there. The message
  // quotes it with key 4, although the call returns 0.
  EXPECT_EQ(failure_.Kind(), FailureKind::Statement);
  EXPECT_TRUE(Contains(failure_.Message(),
                       "SQL-Anweisung:\nINSERT INTO ADRESSEN (ID, ZUNAME, KUNDENNR) values "
                       "(4, 'Doppelt', 1001)"))
      << failure_.Message();
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
  ASSERT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(eventLog_[0], failure_.Message());
  EXPECT_EQ(Count("ADRESSEN"), "3");
  EXPECT_EQ(One("SELECT ZUNAME FROM ADRESSEN WHERE KUNDENNR=1001"), "Müller");
}

TEST_P(RecordWriter, KeysWithoutValueDoNotHideTheHighest) {
  // A unique index, unlike a primary key, admits the NULL key in both engines. MAX passes over
  // NULL and gives 2, so the next key is 3; taking the first row of a descending sort would meet
  // the NULL first on PostgreSQL.
  Run({"CREATE TABLE NUMMERN (ID INTEGER, NAME VARCHAR(20))",
       "CREATE UNIQUE INDEX NUMMERN_ID ON NUMMERN (ID)",
       "INSERT INTO NUMMERN (ID, NAME) VALUES (NULL, 'ohne')",
       "INSERT INTO NUMMERN (ID, NAME) VALUES (1, 'eins')",
       "INSERT INTO NUMMERN (ID, NAME) VALUES (2, 'zwei')"});
  Config().ODBCTABLE = "NUMMERN";
  EXPECT_EQ(Insert({"ID", "NAME"}, {"004 010", "012 020"}, {"", "drei"}), 3);
  EXPECT_EQ(One("SELECT NAME FROM NUMMERN WHERE ID=3"), "drei");
  EXPECT_TRUE(Messages().empty());
}

TEST_P(RecordWriter, AutoValuedKeyIsLeftToTheDatabase) {
  // Both forms number a row by themselves when ID is not mentioned: SERIAL through its default,
  // SQLite because an INTEGER PRIMARY KEY is the row id.
  Run({IsPg() ? "CREATE TABLE AUTOS (ID SERIAL PRIMARY KEY, NAME VARCHAR(20))"
              : "CREATE TABLE AUTOS (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))"});
  Config().ODBCTABLE = "AUTOS";
  ApplyColumnListKey("ODBCAUTO", "ID");
  EXPECT_EQ(Insert({"ID", "NAME"}, {"004 010", "012 020"}, {"", "Auto"}), 1);
  // No MAX query comes before the insert, because no key is made up here. The one after it finds
  // the key the database gave.
  EXPECT_EQ(statements_,
            (Strings{"INSERT INTO AUTOS (NAME) values ('Auto')", "SELECT MAX(ID) FROM AUTOS"}));
}

TEST_P(RecordWriter, UpdateWithOnlyAutoColumnsFailsAsDesigned) {
  ApplyColumnListKey("ODBCAUTO", "ID,ZUNAME");
  // ID is left out of the assignments as an auto column but still supplies the key for the where
  // clause. With ZUNAME left out too, the SET list is empty and the database rejects the
  // statement.
  EXPECT_EQ(Update({"ID", "ZUNAME"}, {"004 010", "012 050"}, {"1", "X"}), 0);
  // " SET " and one blank before the (empty) assignments, then " where ".
  EXPECT_EQ(statements_, (Strings{"UPDATE ADRESSEN SET   where ID=1"}));
  EXPECT_EQ(failure_.Kind(), FailureKind::Statement);
  EXPECT_TRUE(Contains(failure_.Message(), "SQL-Anweisung:"));
  EXPECT_TRUE(Messages().empty());
}

TEST_P(RecordWriter, ReadOnlySourceWritesNothing) {
  if (IsPg()) {
    Config().ODBCDSN = "KalvoPgReadOnly";
    EXPECT_EQ(Insert({"ID", "ZUNAME"}, {"004 010", "012 050"}, {"", "Nie"}), 0);
    EXPECT_EQ(failure_.Kind(), FailureKind::Refused);
    EXPECT_EQ(failure_.Message(), "Das Bearbeiten dieser Datenbank ist nicht möglich!");
    // The refusal comes even before the query for the highest key.
    EXPECT_TRUE(statements_.empty());
  } else {
    // The SQLite driver does not say it is read-only: the write fails at the database instead.
    Config().ODBCDSN = "!file:" + DataSource().substr(1) + "?mode=ro";
    EXPECT_EQ(Insert({"ID", "ZUNAME"}, {"004 010", "012 050"}, {"", "Nie"}), 0);
    EXPECT_EQ(failure_.Kind(), FailureKind::Statement);
    // The word comes from SQLite's own error text, which shows that the statement got as far as
    // the database.
    EXPECT_TRUE(Contains(failure_.Message(), "readonly")) << failure_.Message();
  }
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
  EXPECT_EQ(Count("ADRESSEN"), "3");
  EXPECT_FALSE(DeleteAddressRecord(1));
  EXPECT_EQ(Count("ADRESSEN"), "3");
}

TEST_P(RecordWriter, DeleteReportsWhetherItRan) {
  EXPECT_TRUE(DeleteAddressRecord(2));
  EXPECT_EQ(statements_, (Strings{"DELETE FROM ADRESSEN where ID=2"}));
  EXPECT_EQ(Count("ADRESSEN"), "2");
  // No address has key 99. The result says that the statement ran, not that a row went away.
  EXPECT_TRUE(DeleteAddressRecord(99));
  EXPECT_TRUE(DeleteProductRecord(1));
  EXPECT_EQ(Count("PRODUKTE"), "2");
  // A missing table and then a missing data source both give false, again without a message.
  Config().ODBCTABLE = "FEHLT";
  EXPECT_FALSE(DeleteAddressRecord(1));
  Config().ODBCDSN = "GibtEsNicht";
  EXPECT_FALSE(DeleteAddressRecord(1));
  EXPECT_TRUE(Messages().empty());
}

TEST_P(RecordWriter, SavesANewAddressThroughTheCatalog) {
  // The caller passes no types here; they are looked up in the table's catalog.
  EXPECT_EQ(SaveAddressToDatabase({"ID", "ZUNAME", "ORT"}, {"", "Weiß", "Linz"}).key, 4);
  EXPECT_EQ(Rows("SELECT ZUNAME, ORT FROM ADRESSEN WHERE ID=4")[0], (Strings{"Weiß", "Linz"}));
  EXPECT_EQ(AddressTableColumns().size(), 27u);  // the whole table again
  EXPECT_EQ(SaveProductToDatabase({"ID", "ARTNR", "PREIS"}, {"", "N-1", "3.5"}).key, 4);
  // A column the table lacks makes the save fail with key 0, and the count below stays at the
  // three start rows plus the one saved above.
  const RecordWrite missing = SaveAddressToDatabase({"ID", "FEHLT"}, {"", "x"});
  EXPECT_EQ(missing.key, 0);
  EXPECT_EQ(missing.failure.Kind(), FailureKind::Statement);
  EXPECT_FALSE(missing.failure.Message().empty());
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
  EXPECT_EQ(Count("ADRESSEN"), "4");
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordWriter,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

// A data source name (not a file) with the TOP switch writes its names in brackets.
class SqliteDsnWriter : public DataTest {};

TEST_P(SqliteDsnWriter, BracketsColumnNamesWithTheTopSwitch) {
  const std::string file = test::OdbcSetup().sqliteDsnFile;
  // A file left by an earlier run would already hold tables and rows, and the next key would no
  // longer be 4.
  std::remove(file.c_str());
  for (const char* script : {"adressen.schema.sql", "adressen.rows.sql"})
    test::RunSql("DRIVER=SQLite3;Database=" + file, test::StartDataScript(script));
  ConfigureStartProfile();
  Config().ODBCDSN = "KalvoSqliteDsn";
  Config().ODBCTOP = 1;
  EXPECT_EQ(WriteRecordToTable(1, false, {"ID", "ZUNAME"}, {"004 010", "012 050"},
                               {"", "O'Neil"}, {})
                .key,
            4);
  // Only the column names get brackets; the table name stays bare.
  EXPECT_EQ(statements_[1], "INSERT INTO ADRESSEN ([ID], [ZUNAME]) values (4, 'O''Neil')");
  EXPECT_EQ(test::QueryRows("DSN=KalvoSqliteDsn", "SELECT ZUNAME FROM ADRESSEN WHERE ID=4")[0][0],
            "O'Neil");
}

// PostgreSQL does not accept names in brackets, so this suite runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, SqliteDsnWriter, ::testing::Values(Engine::Sqlite),
                         test::EngineName);

// The values are joined untouched, so quoting is up to the caller: 'x' arrives with its quotes.
// The text in sql is replaced on each call, and the length returned is that of the new text.
TEST(BuildInsertOrUpdateSql, WritesTheValuesAsGiven) {
  std::string sql;
  size_t length = BuildInsertOrUpdateSql(sql, true, "t", {"a", "b"}, {"1", "'x'"}, "ID=5");
  EXPECT_EQ(length, sql.size());
  EXPECT_EQ(sql, "UPDATE t SET a=1, b='x' WHERE ID=5");
  BuildInsertOrUpdateSql(sql, false, "t", {"a", "b"}, {"1", "'x'"}, "");
  EXPECT_EQ(sql, "INSERT INTO t (a, b) values (1, 'x')");
  // Names and values are not checked against each other: two names with one value give a statement
  // just as uneven.
  BuildInsertOrUpdateSql(sql, false, "t", {"a", "b"}, {"1"}, "");
  EXPECT_EQ(sql, "INSERT INTO t (a, b) values (1)");
}

TEST(IsSqlNumber, TakesSignDigitsAndOnePoint) {
  // Blanks around the number are accepted, and the point may stand first or last.
  for (const char* yes : {"0", "12", "-3", "+4", "12.50", " 7 ", ".5", "5."}) EXPECT_TRUE(IsSqlNumber(yes)) << yes;
  // At least one digit is required, so a lone sign or point fails, as do a decimal comma, a second
  // point and an exponent.
  for (const char* no : {"", "12,50", "1.2.3", "1e5", "abc", "-", "."}) EXPECT_FALSE(IsSqlNumber(no)) << no;
}

}  // namespace
}  // namespace kalvo
