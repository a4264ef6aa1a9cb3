#include "core/log/SqlLog.h"

#include <cstdio>

#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

constexpr size_t kKeptLines = 1000;
constexpr long long kTrimAbove = 20000;

bool LogIsOn() { return !Paths().sqlLogPath.empty() && Config().KALVOSQLLOGFILE != 0; }

std::string HeaderLine() {
  int date, time;
  GetNowDateTime(date, time);
  char seconds[8];
  std::snprintf(seconds, sizeof seconds, ":%02d", time % 100);
  return "#---" + FormatDateText(date, time) + seconds + "\r\n";
}

}  // namespace

int WriteSqlLog(const std::string& statement, int mode, int emptyLine) {
  if (!LogIsOn()) return 0;
  const std::string& path = Paths().sqlLogPath;
  bool resultEntry = (mode != 0 && mode != 1) || (statement.empty() && emptyLine == 0);
  // AppendToFile has told a failed write: the statement runs with or without its log line.
  if (resultEntry) {
    static_cast<void>(AppendToFile(path, "#---RET:" + std::to_string(mode - 2) + "\r\n\r\n"));
    return 0;
  }
  std::string entry = HeaderLine() + statement + "\r\n";
  if (mode == 0 && emptyLine != 0) entry += "\r\n";
  static_cast<void>(AppendToFile(path, Utf8ToCp1252(entry)));
  return 0;
}

int WriteSqlLogResult(int resultCode) { return WriteSqlLog({}, resultCode + 2, 0); }

int TrimSqlLogFile() {
  const std::string& path = Paths().sqlLogPath;
  if (path.empty()) return 0;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return 0;
  // Lines stay whole and as bytes: the log is only cut, never re-encoded.
  std::vector<std::string> lines = SplitLines(*bytes);
  if (lines.size() <= kKeptLines) return 0;
  lines.erase(lines.begin(), lines.end() - kKeptLines);
  // A new file beside the old one, renamed over it: a failure leaves the old log whole.
  return WriteFileAtomic(path, JoinLinesCrLf(lines)) ? 1 : 0;
}

int TrimSqlLogAtStartup() {
  if (Config().KALVOSQLLOGFILE == 0 || Paths().sqlLogPath.empty()) return 0;
  if (GetMatchingFileSize(Paths().sqlLogPath) <= kTrimAbove) return 0;
  return TrimSqlLogFile();
}

}  // namespace kalvo
