// A data source is connected once and the connection kept; one that broke meanwhile (the server
// ended the session, the database file was replaced) is connected again without a word.
#include <cstdio>

#include "data/DataConnection.h"
#include "data/DataTestSupport.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;

class KeptConnection : public DataTest {
 protected:
  // What the connection itself is: the server's session, or the file's connection-local table.
  std::string SessionMark(DataConnection& db) {
    auto stmt = db.Query(SqlCommand(IsPg() ? "SELECT pg_backend_pid()" : "SELECT COUNT(*) FROM temp.mark"));
    if (!stmt || !stmt->Fetch()) return "<none>";
    return stmt->GetText(0).value_or("<null>");
  }
};

TEST_P(KeptConnection, TheNextOpenTakesTheSameConnection) {
  Run({"CREATE TABLE t (a INTEGER)"});
  DataConnection db;
  ASSERT_TRUE(db.OpenConnectString(ConnectString(), false));
  if (!IsPg()) ASSERT_TRUE(db.ExecuteQuietly(SqlCommand("CREATE TEMP TABLE mark (a INTEGER)")));
  const std::string first = SessionMark(db);
  db.Close();
  DataConnection again;
  ASSERT_TRUE(again.OpenConnectString(ConnectString(), false));
  EXPECT_EQ(SessionMark(again), first);
  EXPECT_NE(first, "<none>");
}

TEST_P(KeptConnection, ABrokenConnectionIsOpenedAgain) {
  Run({"CREATE TABLE t (a INTEGER)"});
  {
    DataConnection db;
    ASSERT_TRUE(db.OpenConnectString(ConnectString(), false));
    ASSERT_TRUE(db.ExecuteQuietly(SqlCommand("INSERT INTO t (a) VALUES (1)")));
  }
  if (IsPg()) {
    test::RunSql(test::OdbcSetup().PgAdminConnectString(),
           {"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
            test::OdbcSetup().pgDatabase + "' AND pid <> pg_backend_pid()"});
  } else {
    // Another database under the same name: the kept connection still reads the old file.
    const std::string file = Dir().File("data.db");
    ASSERT_EQ(std::rename(file.c_str(), Dir().File("old.db").c_str()), 0);
    Run({"CREATE TABLE t (a INTEGER)", "INSERT INTO t (a) VALUES (7)"});
  }
  DataConnection db;
  ASSERT_TRUE(db.OpenConnectString(ConnectString(), false));
  EXPECT_TRUE(db.ExecuteQuietly(SqlCommand("INSERT INTO t (a) VALUES (2)"))) << db.LastError();
  EXPECT_EQ(Rows("SELECT SUM(a) FROM t"), (std::vector<std::vector<std::string>>{{IsPg() ? "3" : "9"}}));
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, KeptConnection, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
