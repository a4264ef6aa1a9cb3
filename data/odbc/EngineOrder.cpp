/*
 * Reproduces in the program the order in which the database sorts, so that texts compare here as
 * they do there. LearnEngineOrder asks the connected engine and picks the matching EngineOrder;
 * CompareTexts then applies it, by bytes or through a C library locale. Where the server's
 * collation cannot be matched, Postgres({}) sets only the place of NULLs and CompareTexts goes by
 * bytes. Plain numbers are compared separately, on their digits.
 */
#include "data/odbc/EngineOrder.h"

#include <gnu/libc-version.h>
#include <locale.h>
#include <string.h>

#include <algorithm>
#include <cctype>

#include "data/DataConnection.h"
#include "data/SqlCommand.h"
#include "data/odbc/Odbc.h"

namespace kalvo::odbc {
namespace {

int ByteOrder(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  // Reduced to -1, 0 or 1, since compare promises only the sign.
  return (c > 0) - (c < 0);
}

bool Digits(std::string_view s) {
  // The unsigned parameter matters: isdigit is undefined for negative char values, which bytes
  // above 127 may be.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

EngineOrder EngineOrder::Sqlite() {
  EngineOrder o;
  o.m_texts = Texts::Bytes;  // the BINARY collation: memcmp of the UTF-8 bytes
  o.m_nullsFirst = true;
  return o;
}

EngineOrder EngineOrder::Postgres(const std::string& collate) {
  EngineOrder o;
  o.m_nullsFirst = false;
  if (collate == "C" || collate == "POSIX") {
    o.m_texts = Texts::Bytes;
  } else if (!collate.empty()) {
    // newlocale returns null for a locale this system does not have; m_texts then keeps its
    // default.
    if (locale_t l = ::newlocale(LC_COLLATE_MASK, collate.c_str(), locale_t(0))) {
      // Copies of the EngineOrder share the locale, and the last one to go frees it.
      o.m_locale = std::shared_ptr<void>(l, [](void* p) { ::freelocale(locale_t(p)); });
      o.m_texts = Texts::Locale;
    }
  }
  return o;
}

int EngineOrder::CompareTexts(std::string_view a, std::string_view b) const {
  if (m_texts != Texts::Locale) return ByteOrder(a, b);
  if (a == b) return 0;
  // The server compares NUL-ended copies with strcoll_l and breaks its ties by the bytes.
  const std::string x(a), y(b);
  const int c = ::strcoll_l(x.c_str(), y.c_str(), locale_t(m_locale.get()));
  return c != 0 ? (c > 0) - (c < 0) : ByteOrder(a, b);
}

bool IsPlainNumber(std::string_view t) {
  if (!t.empty() && t.front() == '-') t.remove_prefix(1);
  const size_t dot = t.find('.');
  const std::string_view whole = t.substr(0, dot);
  // Refuses forms whose digits do not line up for ComparePlainNumbers: "007" for its leading
  // zeros, ".5" for its empty whole part, "+5" for its sign. "0", "0.5" and "-12.50" pass, while
  // "1." fails on its empty fraction below.
  if (!Digits(whole) || (whole.size() > 1 && whole.front() == '0')) return false;
  return dot == std::string_view::npos || Digits(t.substr(dot + 1));
}

// Expects texts that IsPlainNumber accepts. Nothing is converted, so long numbers neither overflow
// nor lose digits. "10.5" exceeds "9.7" because its whole part is longer; for "-2.5" and "-2.45"
// the digits give 1, and the sign turns that into -1.
int ComparePlainNumbers(std::string_view a, std::string_view b) {
  const bool negA = !a.empty() && a.front() == '-', negB = !b.empty() && b.front() == '-';
  if (negA) a.remove_prefix(1);
  if (negB) b.remove_prefix(1);
  auto trimmed = [](std::string_view s) {
    // Trailing zeros of the fraction say nothing; "-0" is 0.
    if (s.find('.') != std::string_view::npos) {
      while (s.back() == '0') s.remove_suffix(1);
      // "3.00" has become "3." by now and ends as "3"; likewise "0.0" ends as "0", which the zero
      // test below needs.
      if (s.back() == '.') s.remove_suffix(1);
    }
    return s;
  };
  a = trimmed(a);
  b = trimmed(b);
  const bool zeroA = a == "0", zeroB = b == "0";
  const int signA = zeroA ? 0 : negA ? -1 : 1, signB = zeroB ? 0 : negB ? -1 : 1;
  if (signA != signB) return signA < signB ? -1 : 1;
  if (signA == 0) return 0;
  const std::string_view wholeA = a.substr(0, a.find('.')), wholeB = b.substr(0, b.find('.'));
  int c = wholeA.size() != wholeB.size() ? (wholeA.size() < wholeB.size() ? -1 : 1) : 0;
  if (c == 0) c = ByteOrder(a, b);  // same length of the whole part: the digits decide
  return signA < 0 ? -c : c;
}

EngineOrder LearnEngineOrder(DataConnection& db, const std::string& table) {
  if (db.IsSqlite()) return EngineOrder::Sqlite();
  if (!db.IsPostgres()) return {};
  // Our strcoll_l gives the server's order only for the database's libc collation of the same
  // C library version, and only when no column of the table has a collation of its own.
  SqlCommand q;
  // Counts the table's own columns (attnum above 0) whose collation is neither 0, not collatable,
  // nor 100, the database default.
  q.Sql("SELECT d.datlocprovider, d.datcollate, pg_database_collation_actual_version(d.oid), "
        "(SELECT COUNT(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "WHERE c.relname = lower(")
      .Text(table)
      .Sql(") AND a.attnum > 0 AND a.attcollation NOT IN (0, 100)) "
           "FROM pg_database d WHERE d.datname = current_database()");
  std::unique_ptr<Statement> stmt = db.Query(q);
  if (!stmt || !stmt->Fetch()) return EngineOrder::Postgres({});
  const std::string provider = stmt->GetText(0).value_or("");
  const std::string collate = stmt->GetText(1).value_or("");
  const std::optional<std::string> version = stmt->GetText(2);
  const std::string ownCollations = stmt->GetText(3).value_or("");
  stmt->CloseCursor();
  // Provider "c" is libc. A NULL in either field has become "" and also ends here.
  if (provider != "c" || ownCollations != "0") return EngineOrder::Postgres({});
  // Checked before the version because byte order does not depend on the C library.
  if (collate == "C" || collate == "POSIX") return EngineOrder::Postgres(collate);
  if (!version || *version != ::gnu_get_libc_version()) return EngineOrder::Postgres({});
  return EngineOrder::Postgres(collate);
}

}  // namespace kalvo::odbc
