/*
 * Changes one column of stored header rows with a single UPDATE on its own connection. Names and
 * literals are checked first, so a refused call never reaches the database; then the statement is
 * put together from text and bound values and run. Each failure is logged and returned as an
 * Outcome for the caller to show.
 */
#include "documents/store/DocumentFieldUpdate.h"

#include "data/ConnectionStrings.h"

#include <cctype>
#include <optional>

#include "documents/store/StoreStatements.h"
#include "documents/store/StoreTransaction.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "data/RecordWriter.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// Column names cannot be bound and go into the statement text as they are, so anything but
// letters, digits and underscores is refused, an empty name too.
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
  // A lone apostrophe is its own first and last character; the length test keeps it from passing
  // as a quoted text.
  if (t.size() < 2 || t.front() != '\'' || t.back() != '\'') return std::nullopt;
  std::string inner;
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (t[i] == '\'') {
      // Inside the quotes an apostrophe must be doubled: 'a''b' gives a'b. The closing quote does
      // not count as the second half of a pair, so 'a'' is refused.
      if (i + 2 >= t.size() || t[i + 1] != '\'') return std::nullopt;  // an apostrophe alone
      ++i;
    }
    inner += t[i];
  }
  return SqlCommand().Text(inner);
}

}  // namespace

Outcome UpdateDocumentField(const std::string& keyColumn, const std::string& keyValue,
                            const std::string& column, const std::string& value,
                            const std::string& comparison) {
  const ConfigValues& c = Config();
  const std::string& table = c.ODBCPROTADRTABLE;
  if (!IsPlainName(keyColumn) || !IsPlainName(column)) {
    // The message names the column at fault; if both names are bad, it is the changed column.
    const std::string& name = IsPlainName(column) ? keyColumn : column;
    return LoggedFailure(FailureKind::Refused, "Ungültiger Spaltenname '" + name + "'!");
  }
  std::optional<SqlCommand> valuePiece = LiteralPiece(value);
  std::optional<SqlCommand> keyPiece = LiteralPiece(keyValue);
  if (!valuePiece || !keyPiece) {
    const std::string& text = valuePiece ? keyValue : value;
    const std::string& field = valuePiece ? keyColumn : column;
    return LoggedFailure(FailureKind::Refused,
                         "Der Wert '" + text + "' im Feld '" + field + "' ist keine gültige Zahl!");
  }
  // The stamp is written here only where the database does not set ADR_TIMESTAMP itself.
  std::optional<std::string> stamp;
  if (!TimestampIsAutomatic(c.ODBCPROTADRAUTO)) stamp = CurrentStampText();

  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) {
    const std::string source = AreaConnectString(DataArea::DocumentHeader);
    return LoggedFailure(FailureKind::Unreachable,
                         db.LastError() + "; " + ConnectStringWithoutPassword(source));
  }
  SqlCommand sql("UPDATE " + table + " SET " + column + "=");
  sql.Append(*valuePiece);
  if (stamp) sql.Sql(", ADR_TIMESTAMP=").Text(*stamp);
  // An empty comparison means equality, as in WHERE DOCNR=1024.
  sql.Sql(" WHERE " + keyColumn + (comparison.empty() ? "=" : comparison)).Append(*keyPiece);
  if (db.ExecuteQuietly(sql)) return {};
  return LoggedFailure(FailureKind::Statement, StatementErrorText(db.LastError(), sql.Logged()));
}

Outcome UpdateDocumentField(int id, const std::string& column, const std::string& value) {
  return UpdateDocumentField("ID", std::to_string(id), column, value);
}

}  // namespace kalvo
