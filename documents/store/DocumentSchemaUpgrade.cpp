// Tables of older program versions lack columns that later versions write; the first open of a
// table in a process learns its columns and adds what is missing.
#include <string_view>

#include "documents/store/DocumentStoreDb.h"
#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

struct AddedColumn {
  const char* name;
  const char* type;  // as the statement writes it
};

// Groups of columns that came together; one marker column tells whether a table has the group.
struct ColumnGroup {
  const char* marker;
  int width;  // of the marker column, for the notice
  std::vector<AddedColumn> columns;
};

const std::vector<ColumnGroup>& HeaderGroups() {
  static const std::vector<ColumnGroup> groups = {
      {"PERSANREDE",
       100,
       {{"SELDATUM", "INTEGER "},
        {"TELEFON", "VARCHAR(25)"},
        {"PERSANREDE", "VARCHAR(100)"},
        {"TITEL", "VARCHAR(20)"},
        {"VORNAME", "VARCHAR(40)"},
        {"ZUNAME", "VARCHAR(40)"}}},
      {"VAR1",
       30,
       {{"KOPIEVER", "INTEGER "},
        {"VAR1", "VARCHAR(30)"},
        {"VAR2", "VARCHAR(30)"},
        {"VAR3", "VARCHAR(30)"},
        {"VAR4", "VARCHAR(30)"},
        {"VAR5", "VARCHAR(30)"}}},
  };
  return groups;
}

const std::vector<ColumnGroup>& LineGroups() {
  static const std::vector<ColumnGroup> groups = {{"MEINHEIT", 20, {{"MEINHEIT", "VARCHAR(20)"}}}};
  return groups;
}

// A substring test ("VAR10" counts as VAR1), regardless of letter case:
// PostgreSQL reports the names in lower case.
bool HasColumnLike(const std::vector<std::string>& names, std::string_view marker) {
  std::string wanted = ToUpperLatin1(marker);
  for (const auto& n : names)
    if (ToUpperLatin1(n).find(wanted) != std::string::npos) return true;
  return false;
}

std::string ReplaceFirst(std::string text, std::string_view from, const std::string& to) {
  size_t p = text.find(from);
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

// Learns the table's columns and adds each missing group, collecting what the user is told in
// order: a table that could not be read, each group's notice and its failed statements (logged).
// False when the table could not be read (the list stays empty and the check runs again at the
// next use).
bool LearnAndUpgrade(DataConnection& db, const std::string& table, const std::string& dataSource,
                     const std::vector<ColumnGroup>& groups, std::vector<std::string>& columns,
                     std::vector<std::string>& messages) {
  columns.clear();
  SqlCommand probe("SELECT " + db.FirstRowsPrefix(1) + "* FROM " + table + db.FirstRowsSuffix(1));
  auto stmt = db.Query(probe);
  if (!stmt) {
    messages.push_back(db.LastError());
    return false;
  }
  for (const auto& info : stmt->Columns()) columns.push_back(info.name);
  stmt.reset();
  if (columns.empty()) return false;

  for (const ColumnGroup& group : groups) {
    if (HasColumnLike(columns, group.marker)) continue;
    std::string notice =
        "Die Datenbank '%s' und Tabelle '%s' wird um ein Zeichenfeld mit dem Namen '" +
        std::string(group.marker) + "' und der Zeichenlänge von " + std::to_string(group.width) +
        " Zeichen erweitert!";
    messages.push_back(ReplaceFirst(ReplaceFirst(notice, "%s", dataSource), "%s", table));
    for (const AddedColumn& column : group.columns) {
      // A failure is reported and the column still counts: the next open does not ask again.
      const SqlCommand alter("ALTER TABLE " + table + " ADD COLUMN " + column.name + " " +
                             column.type);
      if (!db.ExecuteQuietly(alter)) {
        messages.push_back(StatementErrorText(db.LastError(), alter.Logged()));
        LogToEventLog(0, messages.back());
      }
      bool listed = false;
      for (const auto& n : columns) listed = listed || EqualsNoCase(n, column.name);
      if (!listed) columns.push_back(column.name);
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> DocumentStore::UpgradeHeaderTable() {
  m_headerColumnsOf.clear();
  std::vector<std::string> messages;
  if (LearnAndUpgrade(m_dbHeader, m_headerTable, Config().ODBCPROTADRDSN, HeaderGroups(),
                      m_headerColumns, messages))
    m_headerColumnsOf = m_headerConnect + "\n" + m_headerTable;
  return messages;
}

std::vector<std::string> DocumentStore::UpgradeLineTable() {
  m_lineColumnsOf.clear();
  std::vector<std::string> messages;
  if (LearnAndUpgrade(m_dbLines, m_lineTable, Config().ODBCPROTPRDSN, LineGroups(), m_lineColumns,
                      messages))
    m_lineColumnsOf = m_lineConnect + "\n" + m_lineTable;
  return messages;
}

}  // namespace kalvo
