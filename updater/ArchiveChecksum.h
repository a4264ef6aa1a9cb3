#pragma once
// The SHA-256 that vouches for an update archive fetched without TLS.
#include <optional>
#include <string>

namespace kalvoupd {

// The checksum in a published ".sha256" file ("<64 hex digits>" or sha256sum's line), in
// lower case; absent when the text holds none.
std::optional<std::string> ParsePublishedChecksum(const std::string& text);

// The file's SHA-256 in lower-case hex; absent when it cannot be read.
std::optional<std::string> FileSha256(const std::string& path);

}  // namespace kalvoupd
