#include "core/valuetable/ValueTable.h"

#include <cerrno>
#include <cstdio>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/ProgramEnd.h"
#include "core/TextHelpers.h"
#include "core/LogSink.h"
#include "core/dbase/DamagedTable.h"
#include "core/dbase/DataTables.h"
#include "core/dbase/DbfTable.h"
#include "core/valuetable/StoredValues.h"

namespace kalvo {
namespace {

struct ValueTableState {
  DbfTable table;
  int wert = -1;
};

ValueTableState& Values() {
  static ValueTableState state;
  return state;
}

const bool g_registered = RegisterGlobalReset([] { Values().table.Close(); });

void ReportAndEnd(const char* format, const std::string& name) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, name.c_str());
  SystemMessageBox(buf, true);
  EndProgramAtOnce();
}

}  // namespace

int CreateValueTable(const std::string& name) {
  DbfTable created;
  if (!created.Create(DataTablePath(name), {{"WERT", 'C', 80, 0}})) {
    // Made a moment ago by another program of this workstation: it has its records already.
    if (errno == EEXIST) return 0;
    ReportAndEnd("Datei '%s' konnte nicht erstellt werden!", name);
    return -1;
  }
  // A table cut short here gets its blank records back when it is opened.
  for (int i = 0; i < kValueTableRecords; ++i) static_cast<void>(created.AppendBlank());
  static_cast<void>(created.Flush());
  created.Close();
  Values().table.Close();
  return 0;
}

int OpenValueTable(const std::string& name, const Tell& tell) {
  ValueTableState& v = Values();
  ChangeToDataFolder();
  // A damaged table must not end every start: it goes aside, whole, and a new one with the
  // default values takes its place.
  std::string keptAs;
  const TableOpening opening = OpenOrMoveAside(v.table, DataTablePath(name), {"WERT"}, keptAs);
  bool ok = opening == TableOpening::Opened;
  if (opening == TableOpening::Renew) {
    if (CreateValueTable(name) != 0) return 0;
    ok = v.table.Open(DataTablePath(name));
  }
  v.wert = ok ? v.table.FieldIndex("WERT") : -1;
  if (v.wert < 0) {
    v.table.Close();
    ReportAndEnd("Datei '%s' konnte nicht geöffnet werden!", name);
    return 0;
  }
  if (std::optional<DbfRepair> repair = v.table.TakeRepair()) {
    for (const std::string& note : RepairNotes(*repair, "Wertetabelle '" + name + "'"))
      LogToEventLog(0, note);
    if (tell) tell(RepairMessage(*repair, "Die Wertetabelle '" + name + "'"));
  }
  // A table cut short gets its blank records back, so every value has its record again.
  for (long n = v.table.RecordCount(); n >= 0 && n < kValueTableRecords; ++n)
    if (v.table.AppendBlank() != kDbfOk) break;
  if (!keptAs.empty()) {
    const std::string text = MovedAsideMessage(name, keptAs) +
                             " Die hier gespeicherten Einstellungen (Drucker, Konditionen, "
                             "Anzeigezeitraum) gelten wieder mit ihren Standardwerten.";
    LogToEventLog(0, text);
    if (tell) tell(text);
  }
  return 1;
}

int CloseValueTable() {
  Values().table.Close();
  return 0;
}

long LoadStoredValue(int n) {
  ValueTableState& v = Values();
  std::string text;
  // A record that cannot be read loads as empty, so the value's default applies.
  if (v.table.IsOpen() && (n == 0 || v.table.Go(n) == kDbfOk))
    text = Trim(v.table.FieldText(v.wert));
  return ApplyStoredValue(n, text);
}

int WriteValueString(int n, const std::string& text) {
  ValueTableState& v = Values();
  if (!v.table.IsOpen() || (n != 0 && v.table.Go(n) != kDbfOk)) return 0;
  // The record holding these very bytes already (a start storing the same printer again) is
  // left alone: the file stays the same, and nothing waits for the disk.
  const std::string now = v.table.FieldText(v.wert);
  if (now.compare(0, text.size(), text) == 0 &&
      now.find_first_not_of(' ', text.size()) == std::string::npos)
    return n;
  v.table.Assign(v.wert, text);
  return v.table.Flush() == kDbfOk ? n : 0;
}

int WriteValueInt(int n, long number) { return WriteValueString(n, std::to_string(number)); }

int StoreValueString(int n, const std::string& text, const Tell& tell) {
  const std::string& name = Paths().valueTableName;
  if (name.empty() || OpenValueTable(name, tell) != 1) return 0;
  int r = WriteValueString(n, text);
  CloseValueTable();
  return r;
}

int StoreValueInt(int n, long number, const Tell& tell) {
  return StoreValueString(n, std::to_string(number), tell);
}

}  // namespace kalvo
