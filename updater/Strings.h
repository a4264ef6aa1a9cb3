#pragma once
// The downloader's string resources, by their ids.
#include <string>

namespace kalvoupd {

constexpr int IDS_ABOUTBOX = 101;
constexpr int IDS_INVALID_URL = 102;
constexpr int IDS_NO_THREAD = 103;
constexpr int IDS_DOWNLOAD = 104;
constexpr int IDS_STOP = 105;
constexpr int IDS_UNKNOWN_STATUS = 130;
constexpr int IDS_COUNT = 131;
constexpr int IDS_FAILED = 132;
constexpr int IDS_CANCELED = 133;
constexpr int AFX_IDS_APP_TITLE = 57344;

// The text of a string id; empty for an id without a string.
std::string LoadString(int id);

}  // namespace kalvoupd
