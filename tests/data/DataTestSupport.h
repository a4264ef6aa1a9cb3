#pragma once
// Real databases for the data tests: the SQLite ODBC driver on a file in the test's folder, and
// PostgreSQL through its ODBC driver on the loopback server scripts/test.sh starts. Each process
// writes its own ODBC ini files (system and user data sources); each test gets a fresh database.
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "support/StandInServices.h"

namespace kalvo::test {

enum class Engine { Sqlite, Postgres };
std::string EngineName(const ::testing::TestParamInfo<Engine>& info);

struct OdbcTestSetup {
  std::string folder;          // ini files and the data source files of this process
  std::string sqliteDsnFile;   // database of the system DSN KalvoSqliteDsn
  std::string pgDatabase;      // database of the system DSNs KalvoPg and KalvoPgReadOnly
  bool pgAvailable = false;
  std::string pgHost, pgPort, pgUser;
  std::string PgAdminConnectString(const std::string& database = "postgres") const;
};
// Writes the ini files once per process and points ODBCSYSINI and ODBCINI at them.
const OdbcTestSetup& OdbcSetup();

// Statements run directly, past the data layer (setting up tables stays out of the SQL log).
void RunSql(const std::string& connectString, const std::vector<std::string>& statements);
std::vector<std::vector<std::string>> QueryRows(const std::string& connectString,
                                                const std::string& sql);
// The statements of a script file: split at a ";" that ends a line, "--" lines dropped.
std::vector<std::string> ScriptStatements(const std::string& path);
// A script of the start data (startdata/sql/NAME).
std::vector<std::string> StartDataScript(const std::string& name);

// One KEY=VALUE line as the profile reader takes it, for the keys of the data layer.
void ApplyProfileLine(const std::string& line);
void ApplyProfileLines(const std::vector<std::string>& lines);

class DataTest : public KalvoTest, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool IsPg() const { return GetParam() == Engine::Postgres; }
  // The data source of the fresh database as a profile names it.
  std::string DataSource() const { return dataSource_; }
  std::string ConnectString() const { return connectString_; }
  void Run(const std::vector<std::string>& statements) { RunSql(connectString_, statements); }
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    return QueryRows(connectString_, sql);
  }
  // The start-data address and product tables with their sample rows.
  void CreateStartTables();
  // The address and product areas configured on this database as the start profile maps them.
  void ConfigureStartProfile();
  // Folds a name as this engine reports it (PostgreSQL: lower case).
  std::string Folded(const std::string& name) const;

  std::vector<std::string> statements_;  // every statement the data layer logged
  std::vector<std::string> eventLog_;    // event log entries
  kalvo::test::StandInServices services_;  // installed for the test
  std::vector<std::string> Messages();   // texts shown through the prompter

 private:
  std::string dataSource_;
  std::string connectString_;
};

}  // namespace kalvo::test
