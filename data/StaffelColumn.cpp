#include "data/StaffelColumn.h"

#include <optional>
#include <vector>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/log/SqlLog.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "data/SqlStatementLog.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

constexpr const char* kColumn = "STAFFEL";

// A failed statement of this check: event log, SQL log and a plain message.
void ReportFailure(const std::string& error, const std::string& statement) {
  std::string text = StatementErrorText(error, statement);
  LogToEventLog(0, text);
  WriteSqlLog(text, 0, 1);
  ShowMessage(text);
}

// Whether the table's columns include one named like STAFFEL; nullopt when the table could not be
// read (the error was logged and shown).
std::optional<bool> HasStaffelColumn(DataConnection& db, const std::string& table) {
  SqlCommand sql("SELECT " + db.FirstRowsPrefix(1) + "* FROM " + table + db.FirstRowsSuffix(1) +
                 (db.UsesTopForm() ? "" : " "));
  auto stmt = db.Query(sql);
  if (!stmt) {
    ReportFailure(db.LastError(), sql.Logged());
    return std::nullopt;
  }
  LogSqlResult(0);
  for (const auto& column : stmt->Columns())
    if (ToUpperLatin1(column.name).find(kColumn) != std::string::npos) return true;
  return false;
}

bool AddStaffelColumn(DataConnection& db, const std::string& dataSource,
                      const std::string& table) {
  ShowMessage("Die Datenbank '" + dataSource + "' und Tabelle '" + table +
              "' wird um ein Zeichenfeld mit dem Namen 'STAFFEL' und der Zeichenlänge von 40 "
              "Zeichen erweitert!");
  SqlCommand alter("ALTER TABLE " + table + " ADD COLUMN STAFFEL VARCHAR(40)");
  if (db.ExecuteQuietly(alter)) return true;
  ReportFailure(db.LastError(), alter.Logged());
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

int EnsureStaffelColumn(ProfileReload reloadProfile) {
  DataConnection products;
  if (!products.Open(DataArea::Product)) return 0;
  std::optional<bool> has = HasStaffelColumn(products, Config().ODBCPRTABLE);
  if (!has) return 0;
  if (*has) return 1;
  int result = AddStaffelColumn(products, Config().ODBCPRDSN, Config().ODBCPRTABLE) ? 1 : 0;
  products.Close();

  // The document line table through its own connection, and only when it lacks the column.
  DataConnection lines;
  if (lines.Open(DataArea::DocumentLines)) {
    std::optional<bool> linesHave = HasStaffelColumn(lines, Config().ODBCPROTPRTABLE);
    if (linesHave && !*linesHave)
      AddStaffelColumn(lines, Config().ODBCPROTPRDSN, Config().ODBCPROTPRTABLE);
  }
  lines.Close();

  const std::string path = Paths().CurrentConfigPath;
  if (result == 1 && !path.empty() && !ProfileHasStaffelKey(path)) {
    if (AppendToFile(path, "ODBCPRSTAFFEL=STAFFEL\r\n") && reloadProfile) reloadProfile(path);
  }
  return result;
}

}  // namespace kalvo
