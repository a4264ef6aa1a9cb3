// A data source set up with the PostgreSQL driver's logs on (CommLog=1, Debug=1) would write
// every statement and its data of a session into files in /tmp, whatever TMPDIR says.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "data/DataTestSupport.h"
#include "data/odbc/Odbc.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// Debian's driver entry and a data source with both logs on, the logs sent to the test's folder.
class DataSourceWithLogs {
 public:
  DataSourceWithLogs(const std::string& folder, const test::OdbcTestSetup& setup) {
    test::WriteBytes(folder + "odbcinst.ini",
                     "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n"
                     "Debug=0\nCommLog=1\nLogdir=" + folder + "logs\n");
    test::WriteBytes(folder + "odbc.ini", "[KalvoLogged]\nDriver=PostgreSQL Unicode\nServername=" +
                                              setup.pgHost + "\nPort=" + setup.pgPort +
                                              "\nUsername=" + setup.pgUser +
                                              "\nDatabase=postgres\nCommLog=1\nDebug=1\n");
    std::filesystem::create_directories(folder + "logs");
    Keep("ODBCSYSINI", folder, sysIni_);
    Keep("ODBCINI", folder + "odbc.ini", ini_);
  }
  ~DataSourceWithLogs() {
    Restore("ODBCSYSINI", sysIni_);
    Restore("ODBCINI", ini_);
  }

 private:
  static void Keep(const char* name, const std::string& value, std::optional<std::string>& before) {
    if (const char* v = std::getenv(name)) before = v;
    ::setenv(name, value.c_str(), 1);
  }
  static void Restore(const char* name, const std::optional<std::string>& before) {
    if (before)
      ::setenv(name, before->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> sysIni_, ini_;
};

TEST(DriverLog, TheProgramsConnectionsWriteNoSessionIntoTheDriversLogs) {
  const test::OdbcTestSetup& setup = test::OdbcSetup();
  if (!setup.pgAvailable) GTEST_SKIP() << "no PostgreSQL server (KALVO_PG_PORT)";
  test::TempDir dir;
  DataSourceWithLogs source(dir.Path(), setup);
  {
    odbc::Connection connection;
    ASSERT_TRUE(connection.Connect("DSN=KalvoLogged")) << connection.LastError();
    odbc::Statement st(connection);
    ASSERT_TRUE(st.ExecDirect("SELECT 'Geheimkunde'")) << st.LastError();
  }
  // The driver's own entry still notes the closing of the last connection in a line of its own;
  // no connection string reaches that.
  for (const auto& f : std::filesystem::directory_iterator(dir.File("logs"))) {
    const std::string name = f.path().filename().string();
    EXPECT_EQ(name.rfind("mylog_", 0), std::string::npos) << name;
    auto text = ReadFileBytes(f.path().string());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("Geheimkunde"), std::string::npos) << name;
    EXPECT_LE(SplitLines(*text).size(), 2u) << name << ":\n" << text->substr(0, 2000);
  }
}

}  // namespace
}  // namespace kalvo
