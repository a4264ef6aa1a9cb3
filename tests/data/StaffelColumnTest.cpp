/*
 * Checks the start-up step that adds a STAFFEL column to the product table and to the line table,
 * and then maps it in the profile. EnsureStaffelColumn shows nothing itself: it returns a result,
 * the messages to tell and a profile to load again, which Ensure notes in the fixture. The tests
 * compare the statements run, the columns really present and the bytes of the profile file. The
 * order counts, as the profile is only extended once the product table has the column.
 */
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/StaffelColumn.h"
#include "data/odbc/Odbc.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using Strings = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class StaffelColumn : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Run({"CREATE TABLE WAREN (ID INTEGER PRIMARY KEY, ARTNR VARCHAR(30))"});
    Config().ODBCPRDSN = DataSource();
    Config().ODBCPRTABLE = "WAREN";
    // The line table in a data source of its own where the engine allows it cheaply.
    if (IsPg()) {
      linesConnect_ = ConnectString();
      Config().ODBCPROTPRDSN = DataSource();
    } else {
      // A second file makes sure that the line table is looked up through its own data source and
      // not through that of the products.
      std::string file = Dir().File("zeilen.db");
      linesConnect_ = "DRIVER=SQLite3;Database=" + file;
      Config().ODBCPROTPRDSN = "!" + file;
    }
    test::RunSql(linesConnect_, {"CREATE TABLE ZEILEN (ID INTEGER PRIMARY KEY, ADRID INTEGER)"});
    Config().ODBCPROTPRTABLE = "ZEILEN";
    Config().ODBCPROTPRTOP = 0;  // a data source name follows its switch (default 1)
    profile_ = Dir().File("standard.cfg");
    // The profile starts without a STAFFEL entry, so an added line is easy to see.
    test::WriteBytes(profile_, "ODBCPRTABLE=WAREN\r\n");
    Paths().currentConfigPath = profile_;
  }
  // Opens a connection of its own, so its query does not turn up in statements_.
  bool HasStaffel(const std::string& connect, const std::string& table) {
    odbc::Connection c;
    EXPECT_TRUE(c.Connect(connect));
    odbc::Statement st(c);
    EXPECT_TRUE(st.ExecDirect("SELECT * FROM " + table));
    // PostgreSQL reports the unquoted name in lower case, SQLite as it was written.
    for (const auto& col : st.Columns())
      if (col.name == "STAFFEL" || col.name == "staffel") return true;
    return false;
  }
  // The result; what the start-up would tell and the profiles it would load again are noted.
  int Ensure() {
    // told_ holds the messages of the latest call only, while reloads_ collects over all calls of
    // a test.
    StaffelCheck check = EnsureStaffelColumn();
    told_ = check.messages;
    if (!check.profileToReload.empty()) reloads_.push_back(check.profileToReload);
    return check.result;
  }
  std::string linesConnect_;
  std::string profile_;
  Strings told_;
  Strings reloads_;
};

TEST_P(StaffelColumn, AddsTheColumnToBothTablesAndMapsItOnce) {
  EXPECT_EQ(Ensure(), 1);
  EXPECT_TRUE(HasStaffel(ConnectString(), "WAREN"));
  EXPECT_TRUE(HasStaffel(linesConnect_, "ZEILEN"));
  // Each table is first read with one row to learn its columns and altered only if STAFFEL is
  // missing; products come before lines.
  EXPECT_EQ(statements_, (Strings{"SELECT * FROM WAREN LIMIT 1 ",
                                  "ALTER TABLE WAREN ADD COLUMN STAFFEL VARCHAR(40)",
                                  "SELECT * FROM ZEILEN LIMIT 1 ",
                                  "ALTER TABLE ZEILEN ADD COLUMN STAFFEL VARCHAR(40)"}));
  ASSERT_EQ(told_.size(), 2u);
  EXPECT_EQ(told_[0],
            "Die Datenbank '" + DataSource() +
                "' und Tabelle 'WAREN' wird um ein Zeichenfeld mit dem Namen 'STAFFEL' und der "
                "Zeichenlänge von 40 Zeichen erweitert!");
  EXPECT_TRUE(Contains(told_[1], "Tabelle 'ZEILEN'"));
  EXPECT_TRUE(Messages().empty()) << "the start-up tells them";
  EXPECT_EQ(test::ReadBytes(profile_), "ODBCPRTABLE=WAREN\r\nODBCPRSTAFFEL=STAFFEL\r\n");
  EXPECT_EQ(reloads_, Strings{profile_});

  // The next start finds the column and changes nothing.
  statements_.clear();
  EXPECT_EQ(Ensure(), 1);
  // Once the product table has the column, the line table is not even looked at.
  EXPECT_EQ(statements_, Strings{"SELECT * FROM WAREN LIMIT 1 "});
  EXPECT_TRUE(told_.empty());
  EXPECT_EQ(test::ReadBytes(profile_), "ODBCPRTABLE=WAREN\r\nODBCPRSTAFFEL=STAFFEL\r\n");
  // Still the one reload from the first call.
  EXPECT_EQ(reloads_.size(), 1u);
}

TEST_P(StaffelColumn, LeavesTablesThatHaveTheColumnAlone) {
  // Only the product table lacks the column now, so one message is expected instead of two.
  test::RunSql(linesConnect_, {"ALTER TABLE ZEILEN ADD COLUMN STAFFEL VARCHAR(40)"});
  test::WriteBytes(profile_, "ODBCPRSTAFFEL=PREISSTAFFEL\r\n");
  EXPECT_EQ(Ensure(), 1);
  EXPECT_TRUE(HasStaffel(ConnectString(), "WAREN"));
  for (const auto& s : statements_) EXPECT_FALSE(Contains(s, "ZEILEN ADD")) << s;
  EXPECT_EQ(told_.size(), 1u);
  // The profile maps a price scale already: no second key.
  EXPECT_EQ(test::ReadBytes(profile_), "ODBCPRSTAFFEL=PREISSTAFFEL\r\n");
  EXPECT_TRUE(reloads_.empty());
}

TEST_P(StaffelColumn, FailedAlterKeepsTheProfile) {
  Config().ODBCPRDSN =
      IsPg() ? "KalvoPgReadOnly" : "!file:" + DataSource().substr(1) + "?mode=ro";
  // The line table is complete beforehand, which leaves the product table as the only one to be
  // altered, and that one is read-only.
  test::RunSql(linesConnect_, {"ALTER TABLE ZEILEN ADD COLUMN STAFFEL VARCHAR(40)"});
  EXPECT_EQ(Ensure(), 0);
  EXPECT_FALSE(HasStaffel(ConnectString(), "WAREN"));
  // The first message announces the extension, the second reports that it failed. Only the failure
  // goes to the event log.
  ASSERT_EQ(told_.size(), 2u);
  EXPECT_TRUE(
      Contains(told_[1], "SQL-Anweisung:\nALTER TABLE WAREN ADD COLUMN STAFFEL VARCHAR(40)"))
      << told_[1];
  ASSERT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(eventLog_[0], told_[1]);
  // Without the column a mapping would point to nothing, so the profile stays as it was and no
  // reload is asked for.
  EXPECT_EQ(test::ReadBytes(profile_), "ODBCPRTABLE=WAREN\r\n");
  EXPECT_TRUE(reloads_.empty());
}

TEST_P(StaffelColumn, UnreadableProductTableIsReportedAndNotAltered) {
  Config().ODBCPRTABLE = "FEHLT";
  EXPECT_EQ(Ensure(), 0);
  // The columns could not be read, so no ALTER follows, and the one message is the error without
  // an announcement before it.
  EXPECT_EQ(statements_, Strings{"SELECT * FROM FEHLT LIMIT 1 "});
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_TRUE(Contains(told_[0], "SQL-Anweisung:"));
  EXPECT_EQ(eventLog_.size(), 1u);
  EXPECT_EQ(test::ReadBytes(profile_), "ODBCPRTABLE=WAREN\r\n");
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffelColumn,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
