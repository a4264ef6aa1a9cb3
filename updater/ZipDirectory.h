#pragma once
// What an update archive says it holds, read from its central directory before anything is
// unpacked: an archive may not unpack to more than the update folder can be asked to take.
#include <cstdint>
#include <optional>
#include <string>

namespace kalvoupd {

struct ZipDirectory {
  uint64_t entries = 0;
  uint64_t unpackedBytes = 0;  // the sum of the members' sizes as the directory gives them
};

// Absent when the file is no zip archive or its directory is damaged (zip64 included).
[[nodiscard]] std::optional<ZipDirectory> ReadZipDirectory(const std::string& path);

}  // namespace kalvoupd
