#include "documents/store/StoreTextWidths.h"

#include <sqlext.h>

#include <algorithm>

#include "core/Globals.h"
#include "data/DataConnection.h"
#include "data/odbc/Odbc.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

std::map<std::string, TextWidths>& Learned() {
  static std::map<std::string, TextWidths> learned;
  return learned;
}

const bool g_registered = RegisterGlobalReset([] { Learned().clear(); });

bool IsCharacterType(long long type) {
  return type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR || type == SQL_WCHAR ||
         type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
}

// The column catalog (SQLColumns) rather than a probe query: it is no statement of the save's,
// and it describes an empty table as well as a full one.
TextWidths ReadWidths(DataConnection& db, const std::string& table) {
  TextWidths widths;
  odbc::Connection* raw = db.Raw();
  if (raw == nullptr) return widths;
  odbc::Statement stmt(*raw);
  if (!stmt.Ok()) return widths;
  SQLRETURN rc;
  do {
    rc = SQLColumns(stmt.Handle(), nullptr, 0, nullptr, 0,
                    reinterpret_cast<SQLCHAR*>(const_cast<char*>(table.c_str())), SQL_NTS,
                    nullptr, 0);
  } while (rc == SQL_STILL_EXECUTING);
  if (!SQL_SUCCEEDED(rc)) return widths;
  while (stmt.Fetch()) {
    // The name is a pattern ("_" matches any character): only the table itself counts.
    if (!EqualsNoCase(stmt.GetText(2).value_or(""), table)) continue;
    const std::string column = ToUpperLatin1(stmt.GetText(3).value_or(""));
    const long long type = LeadingInteger(stmt.GetText(4).value_or(""));
    // PostgreSQL's text has no width; its driver names a stand-in size.
    if (!IsCharacterType(type) || EqualsNoCase(stmt.GetText(5).value_or(""), "text")) continue;
    const long long size = LeadingInteger(stmt.GetText(6).value_or(""));
    if (column.empty() || size <= 0) continue;
    // The same table in two schemas: the narrower column is the one sure to hold the text.
    auto [it, added] = widths.emplace(column, size);
    if (!added) it->second = std::min(it->second, size);
  }
  return widths;
}

size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The start of a text for the message: up to a NUL, at most 40 characters, never half of one.
std::string Shown(const std::string& text) {
  constexpr size_t kShownCharacters = 40;
  std::string shown = text.substr(0, text.find('\0'));
  size_t characters = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    if ((static_cast<unsigned char>(shown[i]) & 0xC0) == 0x80) continue;
    if (characters++ == kShownCharacters) return shown.substr(0, i) + "...";
  }
  return shown;
}

}  // namespace

const TextWidths& StoreTextWidths(DataConnection& db, DataArea area, const std::string& table,
                                  const std::vector<std::string>& columns) {
  const std::string key = AreaConnectString(area) + "\n" + table;
  auto found = Learned().find(key);
  bool known = found != Learned().end();
  if (known)
    for (const std::string& column : columns)
      known = known && found->second.count(ToUpperLatin1(column)) > 0;
  if (known) return found->second;
  TextWidths widths = ReadWidths(db, table);
  // PostgreSQL keeps an unquoted name in lower case.
  if (widths.empty() && ToLowerLatin1(table) != table) widths = ReadWidths(db, ToLowerLatin1(table));
  return Learned()[key] = std::move(widths);
}

std::optional<std::string> CheckStoredTexts(const std::vector<StoredText>& texts,
                                            const TextWidths& widths) {
  for (const StoredText& t : texts) {
    const long long width = ColumnWidth(widths, t.column);
    if (!TextFits(*t.text, width)) return TextRefusal(*t.text, width, t.shownAs);
  }
  return std::nullopt;
}

long long ColumnWidth(const TextWidths& widths, const std::string& column) {
  auto width = widths.find(ToUpperLatin1(column));
  return width == widths.end() ? -1 : width->second;
}

bool TextFits(const std::string& text, long long width) {
  if (text.find('\0') != std::string::npos) return false;
  // No text has more characters than bytes.
  if (width < 0 || static_cast<long long>(text.size()) <= width) return true;
  return static_cast<long long>(CharacterCount(text)) <= width;
}

std::string TextRefusal(const std::string& text, long long width, const std::string& shownAs) {
  const std::string refused =
      "Das Dokument wurde nicht gespeichert: Der Text '" + Shown(text) + "' für " + shownAs;
  if (text.find('\0') != std::string::npos)
    return refused + " enthält ein Nullzeichen, das nicht gespeichert werden kann!";
  return refused + " ist " + std::to_string(CharacterCount(text)) +
         " Zeichen lang, das Feld fasst höchstens " + std::to_string(width) + " Zeichen!";
}

}  // namespace kalvo
