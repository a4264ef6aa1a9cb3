/*
 * Supplies the data tests with real databases over ODBC. OdbcSetup writes the ini files and sets
 * the environment once per process, which must happen before the first connection. DataTest::SetUp
 * then makes a database for the chosen engine and keeps two names for it: the profile form for
 * Config() and the raw connect string that Run and Rows use. Logged statements and events flow
 * into the fixture's vectors through the service hooks, and TearDown drops the PostgreSQL database
 * again.
 */
#include "data/DataTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "data/FieldNames.h"
#include "data/SqlStatementLog.h"
#include "data/odbc/Odbc.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo::test {
namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string Env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

OdbcTestSetup MakeSetup() {
  OdbcTestSetup s;
  std::string tmpl = (std::filesystem::temp_directory_path() / "kalvo-odbc-XXXXXX").string();
  // mkdtemp replaces the X characters in place, hence the writable buffer.
  s.folder = std::string(::mkdtemp(tmpl.data())) + "/";
  s.sqliteDsnFile = s.folder + "dsn.db";
  // The port variable alone decides whether PostgreSQL cases run; the defaults below merely
  // complete the connect strings.
  s.pgAvailable = !Env("KALVO_PG_PORT").empty();
  s.pgHost = Env("KALVO_PG_HOST", "127.0.0.1");
  s.pgPort = Env("KALVO_PG_PORT", "5432");
  s.pgUser = Env("KALVO_PG_USER", "postgres");
  // The process ID keeps test processes running side by side from dropping each other's database.
  s.pgDatabase = "kalvo_test_" + std::to_string(::getpid());
  const std::string sqliteDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
  const std::string pgDriver = "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";
  // The section names are what "Driver=" in the ini files and "DRIVER=" in connect strings refer
  // to, so they must agree.
  WriteBytes(s.folder + "odbcinst.ini", "[SQLite3]\nDriver=" + sqliteDriver +
                                            "\n\n[PostgreSQL Unicode]\nDriver=" + pgDriver + "\n");
  std::string pg = "Driver=PostgreSQL Unicode\nServername=" + s.pgHost + "\nPort=" + s.pgPort +
                   "\nUsername=" + s.pgUser + "\n";
  WriteBytes(s.folder + "odbc.ini",
             "[KalvoPg]\n" + pg + "Database=" + s.pgDatabase + "\n\n[KalvoPgReadOnly]\n" + pg +
                 "Database=" + s.pgDatabase + "\nReadOnly=1\n\n[KalvoSqliteDsn]\nDriver=SQLite3\n" +
                 "Database=" + s.sqliteDsnFile + "\n");
  // unixODBC reads user sources from the file in ODBCINI, and drivers and system sources from the
  // folder in ODBCSYSINI; two files keep the kinds apart.
  WriteBytes(s.folder + "user-odbc.ini", "[KalvoUserSqlite]\nDriver=SQLite3\nDatabase=" +
                                             s.folder + "user.db\n\n[KalvoUserPg]\n" + pg +
                                             "Database=postgres\n");
  ::setenv("ODBCSYSINI", s.folder.c_str(), 1);
  ::setenv("ODBCINI", (s.folder + "user-odbc.ini").c_str(), 1);
  return s;
}

}  // namespace

// The result becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

// Names the driver directly instead of a DSN, because the DSNs of the system file point at the
// test database, which may not exist yet.
std::string OdbcTestSetup::PgAdminConnectString(const std::string& database) const {
  return "DRIVER={PostgreSQL Unicode};Servername=" + pgHost + ";Port=" + pgPort +
         ";Database=" + database + ";UID=" + pgUser;
}

const OdbcTestSetup& OdbcSetup() {
  // The ini files and data source files go with the process.
  struct Holder {
    OdbcTestSetup setup = MakeSetup();
    ~Holder() {
      // The error_code overload keeps a failed removal from throwing out of the destructor.
      std::error_code ec;
      std::filesystem::remove_all(setup.folder, ec);
    }
  };
  static const Holder holder;
  return holder.setup;
}

// The statements share one connection, so a BEGIN covers those after it. The first failure ends
// the run, but ASSERT leaves only this function and the caller continues.
void RunSql(const std::string& connectString, const std::vector<std::string>& statements) {
  odbc::Connection c;
  ASSERT_TRUE(c.Connect(connectString)) << connectString << ": " << c.LastError();
  for (const auto& sql : statements) {
    odbc::Statement st(c);
    ASSERT_TRUE(st.ExecDirect(sql)) << sql << ": " << st.LastError();
  }
}

std::vector<std::vector<std::string>> QueryRows(const std::string& connectString,
                                                const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  odbc::Connection c;
  // EXPECT is used because ASSERT cannot return from a function with a result.
  EXPECT_TRUE(c.Connect(connectString)) << c.LastError();
  odbc::Statement st(c);
  EXPECT_TRUE(st.ExecDirect(sql)) << sql << ": " << st.LastError();
  int n = st.ColumnCount();
  while (st.Fetch()) {
    rows.emplace_back();
    // NULL becomes "<NULL>" so that it differs from an empty text.
    for (int i = 0; i < n; ++i) rows.back().push_back(st.GetText(i).value_or("<NULL>"));
  }
  return rows;
}

std::vector<std::string> ScriptStatements(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  EXPECT_TRUE(bytes) << path;
  std::vector<std::string> out;
  std::string current;
  for (const auto& line : SplitLines(bytes.value_or(""))) {
    if (line.rfind("--", 0) == 0) continue;
    current += line + "\n";
    // A semicolon inside a line does not split, so several statements on one line stay together.
    // Text after the last closing semicolon is not returned.
    if (!line.empty() && line.back() == ';') {
      current.erase(current.size() - 2);  // the ";" and the line end
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

std::vector<std::string> StartDataScript(const std::string& name) {
  return ScriptStatements(std::string(KALVO_SOURCE_DIR) + "/startdata/sql/" + name);
}

void ApplyProfileLine(const std::string& line) {
  // The first "=" separates key and value, so a value may contain more of them: "A=b=c" gives "A"
  // and "b=c". Blank lines, "#" lines and lines without a key are passed over.
  size_t eq = line.find('=');
  if (line.empty() || line[0] == '#' || eq == std::string::npos || eq == 0) return;
  // The real profile reader, one line at a time.
  ApplyConfigLine(line.substr(0, eq), line.substr(eq + 1), TellByMessageBox());
}

void ApplyProfileLines(const std::vector<std::string>& lines) {
  for (const auto& l : lines) ApplyProfileLine(l);
}

void DataTest::SetUp() {
  KalvoTest::SetUp();
  const OdbcTestSetup& setup = OdbcSetup();
  services_.sqlStatement = [this](const std::string& s) { statements_.push_back(s); };
  services_.eventLog = [this](long, const std::string& text) { eventLog_.push_back(text); };
  if (GetParam() == Engine::Sqlite) {
    std::string file = Dir().File("data.db");
    // Writing the version makes SQLite create the file. It has to exist beforehand, as the data
    // layer's file connect strings carry NoCreat=1.
    RunSql("DRIVER=SQLite3;Database=" + file, {"PRAGMA user_version=1"});
    dataSource_ = "!" + file;
    connectString_ = "DRIVER=SQLite3;Database=" + file;
    return;
  }
  if (!setup.pgAvailable)
    GTEST_SKIP() << "KALVO_PG_PORT is not set: start a PostgreSQL server with "
                    "scripts/pg-test-server.sh (scripts/test.sh does) to run this case";
  // Removes a leftover of the same name first; FORCE ends sessions still open on it. template0
  // allows the UTF8 encoding whatever the server's default template uses.
  RunSql(setup.PgAdminConnectString(),
         {"DROP DATABASE IF EXISTS " + setup.pgDatabase + " WITH (FORCE)",
          "CREATE DATABASE " + setup.pgDatabase + " ENCODING 'UTF8' TEMPLATE template0"});
  dataSource_ = "KalvoPg";
  connectString_ = "DSN=KalvoPg";
}

void DataTest::TearDown() {
  services_.eventLog = nullptr;
  // TearDown also runs after a skipped SetUp, so without this check it would try to reach a server
  // that is not there.
  if (GetParam() == Engine::Postgres && OdbcSetup().pgAvailable)
    RunSql(OdbcSetup().PgAdminConnectString(),
           {"DROP DATABASE IF EXISTS " + OdbcSetup().pgDatabase + " WITH (FORCE)"});
  KalvoTest::TearDown();
}

// Each schema script precedes its rows, which need the table.
void DataTest::CreateStartTables() {
  for (const char* script :
       {"adressen.schema.sql", "adressen.rows.sql", "produkte.schema.sql", "produkte.rows.sql"})
    Run(StartDataScript(script));
}

void DataTest::ConfigureStartProfile() {
  // The repository keeps the profile in UTF-8; the build ships it in Windows-1252.
  auto bytes = ReadFileBytes(std::string(KALVO_SOURCE_DIR) + "/startdata/profile/standard.cfg");
  ASSERT_TRUE(bytes);
  // The end and closing texts lie beside the built profile, not in a test's folder.
  for (const std::string& line : SplitLines(*bytes))
    if (!StartsWith(line, "ENDEDATEI=") && !StartsWith(line, "SCHLUSSDATEI=")) ApplyProfileLine(line);
  // Set after the profile lines, so this test's database replaces any source the profile names.
  Config().ODBCDSN = dataSource_;
  Config().ODBCPRDSN = dataSource_;
}

std::string DataTest::Folded(const std::string& name) const {
  return IsPg() ? ToLowerLatin1(name) : name;
}

std::vector<std::string> DataTest::Messages() {
  std::vector<std::string> out;
  for (const auto& r : Prompter().Transcript()) out.push_back(r.text);
  return out;
}

}  // namespace kalvo::test
