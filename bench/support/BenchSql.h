#pragma once
// What the store and search benchmarks share to set up their databases.
#include <string>
#include <vector>

namespace kalvo::bench {

// The environment variable, or the fallback when it is unset.
std::string Env(const char* name, const char* fallback = "");
// Runs the statements on one connection; false (and the error on stderr) at the first failure.
bool Exec(const std::string& connect, const std::vector<std::string>& statements);
// The statements of a script below the source folder: split at a ";" that ends a line, "--"
// lines dropped.
std::vector<std::string> Script(const std::string& relative);
// The administrator's connection to a database of the PostgreSQL server on 127.0.0.1:$KALVO_PG_PORT.
std::string PgAdminConnect(const std::string& database);
// "INSERT ... SELECT select FROM" the numbers 1 to n as column i, in the engine's way of
// counting (generate_series on PostgreSQL, a recursive CTE on SQLite).
std::string OverSeries(bool postgres, int n, const std::string& insert, const std::string& select);
// A fresh temporary folder with odbcinst.ini (SQLite and PostgreSQL drivers) and an odbc.ini
// naming one PostgreSQL data source on 127.0.0.1:$KALVO_PG_PORT; unixODBC is pointed at both.
// The folder, ending in "/".
std::string WriteOdbcIniFiles(const std::string& prefix, const std::string& dataSource,
                              const std::string& database);

}  // namespace kalvo::bench
