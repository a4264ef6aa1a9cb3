#include "bench/support/BenchSql.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "data/odbc/Odbc.h"

namespace kalvo::bench {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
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
    if (line.rfind("--", 0) == 0) continue;
    current += line + "\n";
    if (!line.empty() && line.back() == ';') {
      current.erase(current.size() - 2);
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

}  // namespace kalvo::bench
