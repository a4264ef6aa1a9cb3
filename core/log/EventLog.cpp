#include "core/log/EventLog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/ProgramEnd.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/dbase/DamagedTable.h"
#include "core/dbase/DataTables.h"
#include "core/dbase/DbfTable.h"
#include "core/log/LogQueue.h"
#include "core/log/LogSync.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

enum LogField { kId, kClient, kConfig, kDocNr, kText, kDateTime, kLogFieldCount };

// An append failed because the table's header can no longer be read: it is made whole again.
constexpr int kUnreadable = -2;

const std::vector<DbfField>& LogTableFields() {
  static const std::vector<DbfField> fields = {{"ID", 'N', 10, 0},     {"CLIENT", 'C', 10, 0},
                                               {"CONFIG", 'C', 25, 0}, {"DOCNR", 'N', 10, 0},
                                               {"TEXT", 'C', 80, 0},   {"DATETIME", 'C', 19, 0}};
  return fields;
}

struct EventLogState {
  DbfTable table;
  int field[kLogFieldCount] = {};
  int recordCount = 0;
  std::atomic<std::thread::id> owner;  // the thread that opened the log (the UI thread)
  bool writing = false;  // inside WriteLogEntry: a message shown there must not write again
  std::atomic<bool> takesEntries{false};  // opened once since the start: helpers' entries count
  // The hook of the last open, for the reopen after a failed write: that happens in the middle
  // of whatever wrote the entry, where no caller can take a result.
  Tell tell;
};

EventLogState& Log() {
  static EventLogState state;
  return state;
}

void CloseTable() {
  DetachLogSync();
  Log().table.Close();
}

const bool g_registered = RegisterGlobalReset([] {
  EventLogState& g = Log();
  CloseTable();
  g.recordCount = 0;
  g.writing = false;
  g.takesEntries = false;
  g.tell = nullptr;
});

std::string Format(const char* format, const std::string& name) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, name.c_str());
  return buf;
}

}  // namespace

void TakeHelperLogEntry(long documentNumber, const std::string& text) {
  EventLogState& g = Log();
  if (!g.takesEntries) return;
  if (std::this_thread::get_id() == g.owner && !g.writing && g.table.IsOpen())
    WriteLogEntry(int(documentNumber), text);
  else
    QueueLogEntry(documentNumber, text);
}

namespace {

// No table yet, or only the empty file a crash during an older creation left: nothing to lose.
bool LogTableMissing(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) != 0 || st.st_size == 0;
}

int AppendRecord(int documentNumber, const std::string& text, const std::string& stamp) {
  EventLogState& g = Log();
  DbfTable& t = g.table;
  t.AppendStart();
  t.Assign(g.field[kConfig], Paths().currentConfigPath);
  t.Assign(g.field[kClient], Paths().workstationId);
  t.AssignNumber(g.field[kDocNr], documentNumber);
  t.Assign(g.field[kText], text);
  t.Assign(g.field[kDateTime], stamp);
  // On the disk with the rest of its batch (LogSync.h).
  bool ok = t.Append() == kDbfOk;
  if (ok) ScheduleLogSync();
  // The new record is the last one at the moment of its append.
  g.recordCount = ok ? int(t.RecordNumber()) : int(t.RecordCount());
  if (!ok && g.recordCount < 0) return kUnreadable;
  if (!ok)
    SystemMessageBox(
        Format("Fehler beim Schreiben von Log-Infos! Datei: %s", Paths().logTableName));
  return ok ? g.recordCount : -1;
}

// A repaired table says so in its own next entries, so whoever reads the log learns why its
// count changed and where the original went.
void NoteRepair(const std::string& stamp) {
  EventLogState& g = Log();
  std::optional<DbfRepair> repair = g.table.TakeRepair();
  if (!repair) return;
  for (const std::string& note : RepairNotes(*repair, "Protokolldatei")) AppendRecord(0, note, stamp);
}

int AppendEntry(int documentNumber, const std::string& text, const std::string& stamp) {
  NoteRepair(stamp);
  int count = AppendRecord(documentNumber, text, stamp);
  if (count == kUnreadable) return kUnreadable;
  NoteRepair(stamp);
  return count < 0 ? Log().recordCount : count;
}

}  // namespace

int CreateLogTable(const std::string& name) {
  DbfTable created;
  // EEXIST: another program on this workstation made it a moment ago, which is as good.
  if (!created.Create(DataTablePath(name), LogTableFields()) && errno != EEXIST) {
    SystemMessageBox(Format("Datei '%s' konnte nicht erstellt werden!", name), true);
    EndProgramAtOnce();
    return -1;
  }
  created.Close();
  CloseTable();
  return 0;
}

int OpenLogTable(const std::string& name, const Tell& tell) {
  EventLogState& g = Log();
  g.tell = tell;
  std::vector<std::string> fieldNames;
  for (const DbfField& f : LogTableFields()) fieldNames.push_back(f.name);
  // A damaged table must not end every start: it goes aside, whole, and a new one takes its place.
  std::string keptAs;
  const TableOpening opening = OpenOrMoveAside(g.table, DataTablePath(name), fieldNames, keptAs);
  bool ok = opening == TableOpening::Opened;
  if (opening == TableOpening::Renew) {
    if (CreateLogTable(name) != 0) return 0;
    ok = g.table.Open(DataTablePath(name));
  }
  for (int i = 0; ok && i < kLogFieldCount; ++i) {
    g.field[i] = g.table.FieldIndex(LogTableFields()[size_t(i)].name);
    ok = g.field[i] >= 0;
  }
  if (!ok) {
    CloseTable();
    g.recordCount = kDbfError;
    SystemMessageBox(Format("Datei '%s' konnte nicht geöffnet werden!", name), true);
    EndProgramAtOnce();
    return 0;
  }
  g.table.SetRecordNumberField(g.field[kId]);
  g.recordCount = int(g.table.RecordCount());
  g.owner = std::this_thread::get_id();
  AttachLogSync(g.table.Descriptor());
  g.takesEntries = true;
  // A table set right as it opened says so in its first entries and to the user.
  if (std::optional<DbfRepair> repair = g.table.TakeRepair()) {
    for (const std::string& note : RepairNotes(*repair, "Protokolldatei")) LogToEventLog(0, note);
    if (tell) tell(RepairMessage(*repair, "Die Protokolldatei '" + name + "'"));
  }
  if (!keptAs.empty()) {
    const std::string text = MovedAsideMessage(name, keptAs);
    LogToEventLog(0, text);
    if (tell) tell(text);
  }
  return 1;
}

void CloseLogTable() { CloseTable(); }

void SyncEventLog() { SyncLogNow(); }

bool IsLogTableOpen() { return Log().table.IsOpen(); }

int LogRecordCount() { return Log().recordCount; }

int WriteLogEntry(int documentNumber, const std::string& text) {
  EventLogState& g = Log();
  int date, time;
  GetNowDateTime(date, time);
  std::string stamp = FormatDateTimeStamp(date, time);

  struct WritingGuard {
    bool& flag;
    bool old;
    explicit WritingGuard(bool& f) : flag(f), old(f) { flag = true; }
    ~WritingGuard() { flag = old; }
  } guard(g.writing);

  // A table that took the last entry is not asked for its count first: the append itself finds
  // a file that changed or cannot be read, under its lock.
  if (g.table.LastAppendSucceeded() || (g.recordCount = int(g.table.RecordCount())) >= 0) {
    const int count = AppendEntry(documentNumber, text, stamp);
    if (count != kUnreadable) return count;
  }

  // Closed or damaged: the queue keeps its entries; the table is made whole again.
  CloseTable();
  const std::string& name = Paths().logTableName;
  SystemMessageBox(Format("Fehler beim Schreiben von Log-Infos! Datei: %s", name));
  // Whether the new table is usable, the open below says.
  if (LogTableMissing(DataTablePath(name))) static_cast<void>(CreateLogTable(name));
  const Tell tell = g.tell;  // the open below replaces it with itself
  if (OpenLogTable(name, tell) == 1 && g.recordCount >= 0)
    return AppendEntry(documentNumber, text, stamp);
  return g.recordCount;
}

int TrimLogTable(long keep) {
  EventLogState& g = Log();
  long count = g.table.RecordCount();
  int result = count < 0 ? kDbfError : g.table.Zap(1, count - keep);
  if (g.table.Flush() != kDbfOk && result == kDbfOk) result = kDbfError;
  g.recordCount = int(g.table.RecordCount());
  return result;
}

int ReadLogLine(long recordNumber, std::string& line) {
  EventLogState& g = Log();
  line.clear();
  if (recordNumber <= 0) return 1;
  int r = g.table.Go(recordNumber);
  if (r != kDbfOk) return r;
  std::string config = g.table.FieldText(g.field[kConfig]);
  TrimTrailingChar(' ', config);
  // The field holds the profile path cut to its width: compare with the path cut the same way.
  std::string current = Cp1252ToUtf8(Utf8ToCp1252(Paths().currentConfigPath).substr(0, 25));
  TrimTrailingChar(' ', current);
  if (config != current) return 0;
  line = g.table.FieldText(g.field[kDateTime]) + " " + g.table.FieldText(g.field[kDocNr]) + " " +
         g.table.FieldText(g.field[kText]);
  return 0;
}

int StartEventLog(const Tell& tell) {
  RunPaths& p = Paths();
  p.logTableName = p.workstationId + "d";
  if (LogTableMissing(DataTablePath(p.logTableName)) && CreateLogTable(p.logTableName) != 0)
    return 0;
  if (OpenLogTable(p.logTableName, tell) != 1) return 0;
  WriteLogEntry(0, "Programm wurde gestartet");
  return 1;
}

void TrimLogTableAtStartup() {
  if (LogRecordCount() > Config().LOGMAX) TrimLogTable(Config().LOGMAX);
}

}  // namespace kalvo
