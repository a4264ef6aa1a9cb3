#pragma once
// One SQL statement as the program composes it: its own text written as it stands, values from
// users and files bound as parameters. The SQL log shows the statement with the values written in,
// as a reader of the log expects it.
#include <string>
#include <string_view>
#include <vector>

#include "data/odbc/Odbc.h"

namespace kalvo {

class SqlCommand {
 public:
  SqlCommand() = default;
  explicit SqlCommand(std::string_view sql) { Sql(sql); }

  // Text the program composed itself (keywords, configured names, numbers it computed).
  SqlCommand& Sql(std::string_view text);
  // A text value; the log shows it quoted with its apostrophes doubled.
  SqlCommand& Text(std::string_view value);
  // A number in SQL form (point separator); the log shows it bare. sqlType is the column's.
  SqlCommand& Number(std::string_view value, int sqlType);
  // A date, time or timestamp value; the log shows it quoted.
  SqlCommand& Typed(std::string_view value, int sqlType);
  // Another piece, its values bound after those already here.
  SqlCommand& Append(const SqlCommand& other);
  // Room for that many values and texts of about that length, for a statement built many times.
  SqlCommand& Reserve(size_t values, size_t textLength);

  const std::string& Prepared() const { return m_prepared; }
  const std::string& Logged() const { return m_logged; }
  const std::vector<odbc::Param>& Params() const { return m_params; }
  bool Empty() const { return m_prepared.empty(); }

 private:
  std::string m_prepared;
  std::string m_logged;
  std::vector<odbc::Param> m_params;
};

}  // namespace kalvo
