#include "data/StaffelColumn.h"

#include <optional>
#include <vector>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/log/SqlLog.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "data/SqlStatementLog.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

constexpr const char* kColumn = "STAFFEL";

// A failed statement of this check: event log, SQL log and a plain message.
void NoteFailure(const std::string& error, const std::string& statement,
                 std::vector<std::string>& messages) {
  std::string text = StatementErrorText(error, statement);
  LogToEventLog(0, text);
  WriteSqlLog(text, 0, 1);
  messages.push_back(std::move(text));
}

// Whether the table's columns include one named like STAFFEL; nullopt when the table could not be
// read (the error was logged and noted).
std::optional<bool> HasStaffelColumn(DataConnection& db, const std::string& table,
                                     std::vector<std::string>& messages) {
  SqlCommand sql("SELECT " + db.FirstRowsPrefix(1) + "* FROM " + table + db.FirstRowsSuffix(1) +
                 (db.UsesTopForm() ? "" : " "));
  auto stmt = db.Query(sql);
  if (!stmt) {
    NoteFailure(db.LastError(), sql.Logged(), messages);
    return std::nullopt;
  }
  LogSqlResult(0);
  for (const auto& column : stmt->Columns())
    if (ToUpperLatin1(column.name).find(kColumn) != std::string::npos) return true;
  return false;
}

bool AddStaffelColumn(DataConnection& db, const std::string& dataSource, const std::string& table,
                      std::vector<std::string>& messages) {
  messages.push_back(
      "Die Datenbank '" + dataSource + "' und Tabelle '" + table +
      "' wird um ein Zeichenfeld mit dem Namen 'STAFFEL' und der Zeichenlänge von 40 "
      "Zeichen erweitert!");
  SqlCommand alter("ALTER TABLE " + table + " ADD COLUMN STAFFEL VARCHAR(40)");
  if (db.ExecuteQuietly(alter)) return true;
  NoteFailure(db.LastError(), alter.Logged(), messages);
  return false;
}

// The profile maps the price scale already (a key that begins with ODBCPRSTAFFEL).
bool ProfileHasStaffelKey(const std::string& path) {
  auto lines = ReadCp1252Lines(path);
  if (!lines) return false;
  for (const auto& line : *lines)
    if (StartsWith(line, "ODBCPRSTAFFEL")) return true;
  return false;
}

}  // namespace

StaffelCheck EnsureStaffelColumn() {
  StaffelCheck check;
  DataConnection products;
  if (!products.Open(DataArea::Product)) {
    check.messages.push_back(products.LastError());
    return check;
  }
  std::optional<bool> has = HasStaffelColumn(products, Config().ODBCPRTABLE, check.messages);
  if (!has) return check;
  check.result = 1;
  if (*has) return check;
  check.result =
      AddStaffelColumn(products, Config().ODBCPRDSN, Config().ODBCPRTABLE, check.messages) ? 1 : 0;
  products.Close();

  // The document line table through its own connection, and only when it lacks the column.
  DataConnection lines;
  if (lines.Open(DataArea::DocumentLines)) {
    std::optional<bool> linesHave =
        HasStaffelColumn(lines, Config().ODBCPROTPRTABLE, check.messages);
    if (linesHave && !*linesHave)
      AddStaffelColumn(lines, Config().ODBCPROTPRDSN, Config().ODBCPROTPRTABLE, check.messages);
  } else {
    check.messages.push_back(lines.LastError());
  }
  lines.Close();

  const std::string path = Paths().currentConfigPath;
  if (check.result == 1 && !path.empty() && !ProfileHasStaffelKey(path)) {
    if (AppendToFile(path, "ODBCPRSTAFFEL=STAFFEL\r\n")) check.profileToReload = path;
  }
  return check;
}

}  // namespace kalvo
