/*
 * Builds the SQL and connection texts the benchmarks need and runs statements over ODBC. Script
 * turns a file into the kind of list Exec takes, while OverSeries makes a single statement that
 * inserts many rows inside the engine. PgAdminConnect and WriteOdbcIniFiles both take the port
 * from Env, so KALVO_PG_PORT has to be set before either is called. WriteOdbcIniFiles also changes
 * the environment of the whole process, so it must run before the connection that is to use its
 * files.
 */
#include "bench/support/BenchSql.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "data/odbc/Odbc.h"

namespace kalvo::bench {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // A variable set to an empty text counts as unset here, so it gives the fallback too.
  return v && *v ? v : fallback;
}

std::string PgAdminConnect(const std::string& database) {
  return "DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + Env("KALVO_PG_PORT") +
         ";Database=" + database + ";UID=postgres";
}

std::string OverSeries(bool postgres, int n, const std::string& insert, const std::string& select) {
  if (postgres)
    return insert + " SELECT " + select + " FROM generate_series(1, " + std::to_string(n) + ") AS n(i)";
  // The CTE ends by its own WHERE: for n = 3 it starts at 1, adds 2 and 3, and stops because 3 < 3
  // is false.
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(n) + ") " + insert + " SELECT " + select + " FROM n";
}

bool Exec(const std::string& connect, const std::vector<std::string>& statements) {
  odbc::Connection c;
  if (!c.Connect(connect)) {
    std::fprintf(stderr, "%s: %s\n", connect.c_str(), c.LastError().c_str());
    return false;
  }
  for (const auto& s : statements) {
    odbc::Statement st(c);
    if (!st.ExecDirect(s)) {
      std::fprintf(stderr, "%s: %s\n", s.c_str(), st.LastError().c_str());
      // The statements after this one are skipped, and nothing here undoes the ones before it.
      return false;
    }
  }
  return true;
}

std::vector<std::string> Script(const std::string& relative) {
  std::ifstream in(std::string(KALVO_SOURCE_DIR) + "/" + relative);
  std::vector<std::string> out;
  std::string line, current;
  while (std::getline(in, line)) {
    // Only a "--" in the first column drops a line; an indented one stays in the statement's text.
    if (line.rfind("--", 0) == 0) continue;
    current += line + "\n";
    if (!line.empty() && line.back() == ';') {
      // The text ends in ";" and the newline added above, so cutting two characters turns "SELECT
      // 1;\n" into "SELECT 1".
      current.erase(current.size() - 2);
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

std::string WriteOdbcIniFiles(const std::string& prefix, const std::string& dataSource,
                              const std::string& database) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the folder's real name over the six X, which is why it gets a writable buffer.
  std::string folder = std::string(::mkdtemp(tmpl.data())) + "/";
  // Each stream is a temporary that closes at the end of its own statement, so both files are
  // complete before the environment points at them.
  std::ofstream(folder + "odbcinst.ini")
      << "[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n\n"
         "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n";
  std::ofstream(folder + "odbc.ini")
      << "[" << dataSource << "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort="
      << Env("KALVO_PG_PORT") << "\nUsername=postgres\nDatabase=" << database << "\n";
  ::setenv("ODBCSYSINI", folder.c_str(), 1);
  ::setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
  return folder;
}

}  // namespace kalvo::bench
