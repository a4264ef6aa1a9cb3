#pragma once
// Which addresses the downloader fetches, and where the checksum of an update is published.
#include <string>

namespace kalvoupd {

// Only web addresses with a host: nothing else may feed the program's replacement.
bool IsAcceptedAddress(const std::string& address);

// The archive's address without its query, with ".sha256" appended.
std::string ChecksumAddress(const std::string& address);

}  // namespace kalvoupd
