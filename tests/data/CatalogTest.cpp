/*
 * Runs the catalog reads of the data layer against real databases: address table columns, single
 * records, table lists and ODBC data source names. The base fixture supplies a fresh database, and
 * Catalog adds the start tables and profile, so a case can redirect a read by overwriting
 * Config(). Column reads leave their result in the shared lists AddressTableColumns() and
 * AddressTableColumnTypes(), so these must be inspected after the read they belong to. statements_
 * holds the logged SQL, while Messages() shows whether a failure reached the user instead of the
 * caller.
 */
#include <algorithm>
#include <set>

#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "data/CDSNCollection.h"
#include "data/CTables.h"
#include "data/DataConnection.h"
#include "data/DataTestSupport.h"
#include "data/TableFields.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;

class Catalog : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base SetUp leaves only that function. Without this return the tables would be
    // created through a connect string that is still empty.
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
  }
};

TEST_P(Catalog, ReadsTheColumnsOfTheConfiguredTable) {
  const TableFieldsRead read = ReadAddressTableFields();
  EXPECT_TRUE(read.updatable);
  EXPECT_TRUE(read.failure.Ok()) << read.failure.Message();
  // These sizes are asserted because the lines below index element 0, which must exist.
  ASSERT_EQ(AddressTableColumns().size(), 27u);
  ASSERT_EQ(AddressTableColumnTypes().size(), 27u);
  EXPECT_EQ(AddressTableColumns()[0], Folded("ID"));
  // Only the three-digit type and the blank are compared, so the number that follows may differ
  // between the engines.
  EXPECT_EQ(AddressTableColumnTypes()[0].substr(0, 4), "004 ");
  // The timestamp column counts as type 11, whatever ODBC 3 code the driver reports.
  auto erfasst = std::find(AddressTableColumns().begin(), AddressTableColumns().end(),
                           Folded("ERFASST"));
  // Stops here when the column is absent, since the iterator distance is used as an index next.
  ASSERT_NE(erfasst, AddressTableColumns().end());
  EXPECT_EQ(AddressTableColumnTypes()[erfasst - AddressTableColumns().begin()].substr(0, 4),
            "011 ");
  ASSERT_FALSE(statements_.empty());
  EXPECT_EQ(statements_.back(), "SELECT *  FROM ADRESSEN LIMIT 1");
}

TEST_P(Catalog, ReadsExactlyTheNamedColumnsInTheirOrder) {
  TableFieldsRequest request;
  request.columns = "ZUNAME,ORT";
  EXPECT_TRUE(ReadAddressTableFields(request).updatable);
  EXPECT_EQ(AddressTableColumns(),
            (std::vector<std::string>{Folded("ZUNAME"), Folded("ORT")}));
  EXPECT_EQ(AddressTableColumnTypes(), (std::vector<std::string>{"012 050", "012 050"}));
  // The requested names go into the SELECT as written, while the column list above carries them as
  // the engine reports them.
  EXPECT_EQ(statements_.back(), "SELECT ZUNAME,ORT  FROM ADRESSEN LIMIT 1");
}

TEST_P(Catalog, ReadsOneRecordByItsId) {
  bool updatable = false;
  std::vector<std::string> values;
  std::string error;
  EXPECT_EQ(ReadAddressRecord(updatable, 2, values, error), 1);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_TRUE(updatable);
  ASSERT_EQ(values.size(), AddressTableColumns().size());
  EXPECT_NE(std::find(values.begin(), values.end(), "Größwang"), values.end());
  EXPECT_EQ(statements_.back(), "SELECT * FROM ADRESSEN where ID=2");
  // values still holds record 2 at this point, so finding it empty shows that a miss clears the
  // vector.
  EXPECT_EQ(ReadAddressRecord(updatable, 99, values, error), 0);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(error.empty()) << error;
  Config().ODBCTABLE = "FEHLT";
  // A missing record and a failed statement both return 0; only the error text tells them apart.
  EXPECT_EQ(ReadAddressRecord(updatable, 2, values, error), 0);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
}

TEST_P(Catalog, ErrorIsHandedToTheCaller) {
  Config().ODBCTABLE = "FEHLT";
  const TableFieldsRead missingTable = ReadAddressTableFields();
  EXPECT_EQ(missingTable.failure.Kind(), FailureKind::Statement);
  EXPECT_FALSE(missingTable.failure.Message().empty());
  EXPECT_TRUE(missingTable.updatable) << "the source itself allows changes";
  // A failed read leaves the column list empty, not filled with the columns of an earlier table.
  EXPECT_TRUE(AddressTableColumns().empty());
  // Both names must fail at connecting: the DSN has no entry in the ini files, and the file lies
  // in a folder that does not exist.
  Config().ODBCDSN = IsPg() ? "KeineQuelle" : "!" + Dir().File("fehlt/daten.db");
  const TableFieldsRead missingSource = ReadAddressTableFields();
  EXPECT_EQ(missingSource.failure.Kind(), FailureKind::Unreachable);
  EXPECT_FALSE(missingSource.failure.Message().empty());
  EXPECT_FALSE(missingSource.updatable);
  EXPECT_TRUE(Messages().empty()) << "the caller shows it";
}

TEST_P(Catalog, AcceptsOnlyColumnsTheAddressTableHas) {
  // The result is the table's own spelling, not the caller's: "zuname" gives "ZUNAME" on SQLite.
  // The whole text has to match a column, so the prefix "ZUNA" yields nullopt just like a name
  // with SQL appended.
  EXPECT_EQ(AcceptAddressColumn("ZUNAME"), Folded("ZUNAME"));
  EXPECT_EQ(AcceptAddressColumn("zuname"), Folded("ZUNAME"));
  EXPECT_EQ(AcceptAddressColumn("ZUNAME; DELETE FROM ADRESSEN"), std::nullopt);
  EXPECT_EQ(AcceptAddressColumn("ZUNAME='x' OR 1=1"), std::nullopt);
  EXPECT_EQ(AcceptAddressColumn("ZUNA"), std::nullopt);
  EXPECT_EQ(AcceptAddressColumn(""), std::nullopt);
}

TEST_P(Catalog, ListsAtMostAThousandTables) {
  if (IsPg()) {
    // The loop runs inside the server, so 1200 tables need one statement; format() puts the
    // counter into each name.
    Run({"DO $$ BEGIN FOR i IN 1..1200 LOOP EXECUTE format('CREATE TABLE t%s (a int)', i); "
         "END LOOP; END $$"});
  } else {
    std::vector<std::string> creates = {"PRAGMA synchronous=OFF", "BEGIN"};
    for (int i = 1; i <= 1200; ++i) creates.push_back("CREATE TABLE t" + std::to_string(i) + " (a int)");
    creates.push_back("COMMIT");
    Run(creates);
  }
  DataConnection db;
  ASSERT_TRUE(db.Open(DataArea::Address));
  CTables tables(db);
  EXPECT_TRUE(tables.CollectTables(db).Ok());
  // With the two start tables there are 1202 tables, so a list of exactly 1000 proves the cap.
  EXPECT_EQ(tables.m_tableNames.size(), 1000u);
}

TEST_P(Catalog, ListsTheTablesOfTheDataSource) {
  DataConnection db;
  ASSERT_TRUE(db.Open(DataArea::Address));
  CTables tables(db);
  EXPECT_TRUE(tables.CollectTables(db).Ok());
  // Comparing as a set keeps the check independent of the order in which tables are listed.
  std::set<std::string> names(tables.m_tableNames.begin(), tables.m_tableNames.end());
  EXPECT_EQ(names, (std::set<std::string>{Folded("ADRESSEN"), Folded("PRODUKTE")}));
  // LIKE that ignores letter case on either engine.
  EXPECT_EQ(db.LikeOperator(), IsPg() ? "ILIKE" : "LIKE");
}

INSTANTIATE_TEST_SUITE_P(Engines, Catalog, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

// Starts from an empty database without the start tables or profile, so each case sets ODBCDSN
// itself and exact table lists can be compared.
class PostgresCatalog : public DataTest {};

TEST_P(PostgresCatalog, ListsTheSameTableOfEverySchema) {
  Run({"CREATE SCHEMA filiale1", "CREATE SCHEMA filiale2", "CREATE TABLE filiale1.kunden (a int)",
       "CREATE TABLE filiale2.kunden (a int)", "CREATE TABLE filiale2.lager (a int)"});
  Config().ODBCDSN = DataSource();
  DataConnection db;
  ASSERT_TRUE(db.Open(DataArea::Address));
  CTables tables(db);
  EXPECT_TRUE(tables.CollectTables(db).Ok());
  // Compared as a vector so that the duplicate counts: "kunden" appears once per schema, and the
  // entries carry no schema name.
  EXPECT_EQ(tables.m_tableNames, (std::vector<std::string>{"kunden", "kunden", "lager"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PostgresCatalog, ::testing::Values(Engine::Postgres),
                         test::EngineName);

// Collects names until m_status leaves 0. The end of the list and an error both stop the loop, so
// a caller that needs to know which it was checks m_status afterwards.
std::set<std::string> AllDataSources(CDSNCollection& dsns, int kind) {
  std::set<std::string> names;
  for (std::string n = dsns.GetFirstDataSource(kind); dsns.m_status == 0;
       n = dsns.GetNextDataSource())
    names.insert(n);
  return names;
}

TEST(DataSources, EnumeratesSystemUserAndBoth) {
  // Has to run before the enumeration: it points the ODBC variables at this process's ini files,
  // which define the names expected below.
  test::OdbcSetup();
  CDSNCollection dsns;
  ASSERT_EQ(dsns.m_status, 0) << dsns.m_error;
  const std::set<std::string> system = {"KalvoPg", "KalvoPgReadOnly", "KalvoSqliteDsn"};
  const std::set<std::string> user = {"KalvoUserPg", "KalvoUserSqlite"};
  // Kind 1 lists the system sources, 2 the user sources and 3 the union of both; another kind such
  // as 4 gives an empty name and status -1.
  EXPECT_EQ(AllDataSources(dsns, 1), system);
  EXPECT_EQ(dsns.m_status, 100);
  EXPECT_EQ(dsns.m_error, "No more DSNs to enumerate");
  EXPECT_EQ(AllDataSources(dsns, 2), user);
  std::set<std::string> both = system;
  both.insert(user.begin(), user.end());
  EXPECT_EQ(AllDataSources(dsns, 3), both);

  EXPECT_EQ(dsns.GetFirstDataSource(4), "");
  EXPECT_EQ(dsns.m_status, -1);
  EXPECT_EQ(dsns.m_error, "Unknown DSN type");
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// Belongs to the same fixture although it follows the instantiation; GoogleTest expands the
// parameters only at start-up, so it runs as well.
TEST_P(PostgresCatalog, PasswordWithSemicolonCannotAddAttributes) {
  Config().ODBCDSN = DataSource();
  // Unquoted, the semicolon would end the PWD value and the rest would read as a second Database
  // attribute. The query therefore asks the server which database was really opened.
  Config().ODBCPWD = "x;Database=postgres";
  DataConnection db;
  ASSERT_TRUE(db.Open(DataArea::Address));
  auto stmt = db.Query(SqlCommand("SELECT current_database()"));
  ASSERT_TRUE(stmt && stmt->Fetch());
  EXPECT_EQ(stmt->GetText(0), test::OdbcSetup().pgDatabase);
  EXPECT_EQ(db.LikeOperator(), "ILIKE");
}

}  // namespace
}  // namespace kalvo
