#pragma once
// How a database engine orders the values of an ORDER BY column, so rows already fetched can
// be put in the order a new query would give without asking again: where NULLs go, numbers by
// value, texts as SQLite's BINARY (bytes) or PostgreSQL's libc collation through the same C
// library locale. Where we cannot promise the engine's order for texts, they are Unknown.
#include <memory>
#include <string>
#include <string_view>

namespace kalvo {
class DataConnection;
}

namespace kalvo::odbc {

class EngineOrder {
 public:
  enum class Texts { Unknown, Bytes, Locale };

  EngineOrder() = default;  // texts unknown
  static EngineOrder Sqlite();
  // collate: the C library locale of the database (empty or unusable: texts unknown).
  static EngineOrder Postgres(const std::string& collate);

  Texts TextOrder() const { return m_texts; }
  // In an ascending order; a descending one turns everything round, the NULLs too.
  bool NullsFirst() const { return m_nullsFirst; }
  // <0, 0, >0; only when TextOrder() is not Unknown.
  int CompareTexts(std::string_view a, std::string_view b) const;

 private:
  Texts m_texts = Texts::Unknown;
  bool m_nullsFirst = true;
  std::shared_ptr<void> m_locale;  // locale_t
};

// A number as the drivers write one: -?(0|[1-9][0-9]*)(.[0-9]+)?. Others (exponents, texts in
// a number column) may be ordered otherwise by the engine.
bool IsPlainNumber(std::string_view text);
// <0, 0, >0 by value, exactly, of two plain numbers.
int ComparePlainNumbers(std::string_view a, std::string_view b);

// The order of the engine behind the open connection, for the text columns of table.
EngineOrder LearnEngineOrder(DataConnection& db, const std::string& table);

}  // namespace kalvo::odbc
