#pragma once
// What the worker reports while it downloads, and how the dialog shows each report.
#include <QMetaType>
#include <cstdint>
#include <optional>
#include <string>

namespace kalvoupd {

// Bind-status codes of the reports the worker gives.
enum BindStatus {
  kFindingResource = 1,
  kConnecting = 2,
  kRedirecting = 3,
  kBeginDownloadData = 4,
  kDownloadingData = 5,
  kEndDownloadData = 6,
  kSendingRequest = 11,
  kMimeTypeAvailable = 13,
  kCacheFileNameAvailable = 14,
};

struct DownloadProgressInfo {
  uint64_t progress = 0;
  uint64_t progressMax = 0;
  int statusCode = 0;  // 1 to 25
  std::string statusText;
};

// The name of a status code; 0 and codes above 24 count as 25 ("???").
std::string StatusName(int code);

struct ProgressDisplay {
  std::optional<std::string> logLine;  // without line end; absent when the report is not logged
  std::optional<std::string> byteCount;  // the text under the bar
  std::optional<int> barMaximum;         // in hundreds of bytes
  std::optional<int> barPosition;
};

// info absent: the download was cancelled.
ProgressDisplay DescribeProgress(const DownloadProgressInfo* info);

}  // namespace kalvoupd

Q_DECLARE_METATYPE(kalvoupd::DownloadProgressInfo)
