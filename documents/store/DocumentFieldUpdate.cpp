#include "documents/store/DocumentFieldUpdate.h"

#include "data/ConnectionStrings.h"

#include <cctype>
#include <optional>

#include "documents/store/StoreStatements.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "data/RecordWriter.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A literal as the callers write it, as a statement piece: a number stays in the text, a quoted
// text becomes a bound value (the log shows it quoted as before). Anything else is no literal.
std::optional<SqlCommand> LiteralPiece(const std::string& literal) {
  std::string t = Trim(literal);
  if (IsSqlNumber(t)) return SqlCommand(t);
  if (t.size() < 2 || t.front() != '\'' || t.back() != '\'') return std::nullopt;
  std::string inner;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (t[i] == '\'') {
      if (i + 2 >= t.size() || t[i + 1] != '\'') return std::nullopt;  // an apostrophe alone
      ++i;
    }
    inner += t[i];
  }
  return SqlCommand().Text(inner);
}

void Refuse(const std::string& text) {
  LogToEventLog(0, text);
  ShowMessage(text);
}

}  // namespace


int UpdateDocumentField(const std::string& keyColumn, const std::string& keyValue,
                        const std::string& column, const std::string& value,
                        const std::string& comparison) {
  const ConfigValues& c = Config();
  const std::string& table = c.ODBCPROTADRTABLE;
  if (!IsPlainName(keyColumn) || !IsPlainName(column)) {
    Refuse("Ungültiger Spaltenname '" + (IsPlainName(column) ? keyColumn : column) + "'!");
    return 0;
  }
  std::optional<SqlCommand> valuePiece = LiteralPiece(value);
  std::optional<SqlCommand> keyPiece = LiteralPiece(keyValue);
  if (!valuePiece || !keyPiece) {
    Refuse("Der Wert '" + (valuePiece ? keyValue : value) + "' im Feld '" +
           (valuePiece ? keyColumn : column) + "' ist keine gültige Zahl!");
    return 0;
  }
  std::optional<std::string> stamp;
  if (!TimestampIsAutomatic(c.ODBCPROTADRAUTO)) stamp = CurrentStampText();

  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader, false)) {
    Refuse(db.LastError() + "; " +
           ConnectStringWithoutPassword(AreaConnectString(DataArea::DocumentHeader)));
    return 0;
  }
  SqlCommand sql("UPDATE " + table + " SET " + column + "=");
  sql.Append(*valuePiece);
  if (stamp) sql.Sql(", ADR_TIMESTAMP=").Text(*stamp);
  sql.Sql(" WHERE " + keyColumn + (comparison.empty() ? "=" : comparison)).Append(*keyPiece);
  return db.Execute(sql) ? 1 : 0;
}

int UpdateDocumentField(int id, const std::string& column, const std::string& value) {
  return UpdateDocumentField("ID", std::to_string(id), column, value);
}

}  // namespace kalvo
