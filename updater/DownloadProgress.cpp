/*
 * Sorts each download report into a log line or an update of the byte count and bar. Fields left
 * unset in the result tell the dialog to leave that part alone.
 */
#include "updater/DownloadProgress.h"

#include <climits>
#include <cstdio>

#include "updater/Strings.h"

namespace kalvoupd {
namespace {

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

int Hundreds(uint64_t bytes) {
  // Scaling by 100 lets an int cover large files: 720000 bytes give 7200. Larger results stop at
  // INT_MAX.
  uint64_t h = bytes / 100;
  return h > uint64_t(INT_MAX) ? INT_MAX : int(h);
}

}  // namespace

std::string StatusName(int code) {
  // The names are numbered in sequence: code 1 loads string 106, code 24 loads 129, the fallback
  // 25 loads 130.
  if (code <= 0 || code > 24) code = 25;
  return LoadString(code + 105);
}

ProgressDisplay DescribeProgress(const DownloadProgressInfo* info) {
  ProgressDisplay d;
  if (!info) {
    d.logLine = LoadString(IDS_CANCELED);
    return d;
  }
  std::string text = StatusName(info->statusCode) + "  " + info->statusText;
  char count[64];
  std::snprintf(count, sizeof count, LoadString(IDS_COUNT).c_str(),
                static_cast<unsigned long>(info->progress),
                static_cast<unsigned long>(info->progressMax));
  std::string line = text + count;
  // The words in the line pick the branch, not statusCode, so rewording a status name can change
  // how its report is shown.
  if (Holds(line, "Cache filename available")) return d;
  bool begin = Holds(line, "Begin download data");
  if (begin || Holds(line, "Downloading data") || Holds(line, "End download")) {
    if (begin) d.barMaximum = Hundreds(info->progressMax);
    d.byteCount = std::string(count) + " Bytes";
    d.barPosition = Hundreds(info->progress);
    return d;
  }
  d.logLine = line;
  return d;
}

}  // namespace kalvoupd
