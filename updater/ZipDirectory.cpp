/*
 * Adds up what a zip file's members would take unpacked, without unpacking any. ReadZipDirectory
 * looks for the end record in the file's tail, takes the directory's position, size and count from
 * it or from the zip64 record, then loads the directory whole and walks its entries. A record that
 * does not fit the bounds or the counts yields nullopt instead of a partial sum.
 */
#include "updater/ZipDirectory.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace kalvoupd {
namespace {

constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kZip64End = 0x06064b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr size_t kEndSize = 22, kLocatorSize = 20, kZip64EndSize = 56, kEntrySize = 46;
// The end record may carry a comment of up to 65535 bytes.
constexpr size_t kEndSearch = kEndSize + 65535;
// A directory bigger than this is no update of ours.
constexpr uint64_t kMaxDirectoryBytes = 64u << 20;

// Reads a little-endian number, highest byte first: the bytes 50 4B give 0x4B50. The caller must
// make sure that at + bytes lies within b. The cast to uint8_t keeps bytes from 0x80 up from being
// sign-extended.
uint64_t Le(const std::string& b, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

bool ReadAt(std::ifstream& in, uint64_t offset, size_t size, std::string& out) {
  out.assign(size, '\0');
  // A read that ran past the end leaves the stream failed, and seekg would then do nothing.
  in.clear();
  in.seekg(std::streamoff(offset));
  return in.read(out.data(), std::streamsize(size)) && size_t(in.gcount()) == size;
}

// The uncompressed size from an entry's zip64 extra field (id 1), whose fields appear only for
// the values that are 0xFFFFFFFF in the entry itself, uncompressed size first.
std::optional<uint64_t> Zip64Size(const std::string& extra) {
  for (size_t at = 0; at + 4 <= extra.size();) {
    uint64_t id = Le(extra, at, 2), size = Le(extra, at + 2, 2);
    if (at + 4 + size > extra.size()) return std::nullopt;
    if (id == 1 && size >= 8) return Le(extra, at + 4, 8);
    at += 4 + size;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ZipDirectory> ReadZipDirectory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = uint64_t(in.tellg());
  if (fileSize < kEndSize) return std::nullopt;
  const size_t tail = size_t(std::min<uint64_t>(fileSize, kEndSearch));
  std::string b;
  if (!ReadAt(in, fileSize - tail, tail, b)) return std::nullopt;
  size_t end = std::string::npos;
  // Searches backwards from the last place where a whole end record fits. The test comes before
  // the decrement, so position 0 is still tried and the unsigned index ends the loop without
  // wrapping: a 22-byte tail starts at 1 and tests 0.
  for (size_t at = tail - kEndSize + 1; at-- > 0;)
    if (Le(b, at, 4) == kEndOfDirectory) {
      end = at;
      break;
    }
  if (end == std::string::npos) return std::nullopt;
  uint64_t entries = Le(b, end + 10, 2), dirSize = Le(b, end + 12, 4), dirOffset = Le(b, end + 16, 4);
  if (entries == 0xFFFF || dirSize == 0xFFFFFFFF || dirOffset == 0xFFFFFFFF) {
    // The locator stands directly before the end record; the first test keeps the subtraction from
    // wrapping.
    if (end < kLocatorSize || Le(b, end - kLocatorSize, 4) != kZip64Locator) return std::nullopt;
    std::string z;
    if (!ReadAt(in, Le(b, end - kLocatorSize + 8, 8), kZip64EndSize, z) || Le(z, 0, 4) != kZip64End)
      return std::nullopt;
    entries = Le(z, 32, 8);
    dirSize = Le(z, 40, 8);
    dirOffset = Le(z, 48, 8);
  }
  // The offset is checked before it is subtracted, so the difference cannot wrap, and the size is
  // limited before memory is taken for it.
  if (dirSize > kMaxDirectoryBytes || dirOffset > fileSize || dirSize > fileSize - dirOffset)
    return std::nullopt;
  std::string dir;
  if (!ReadAt(in, dirOffset, size_t(dirSize), dir)) return std::nullopt;

  ZipDirectory result;
  size_t at = 0;
  for (; at + kEntrySize <= dir.size() && Le(dir, at, 4) == kDirectoryEntry; ++result.entries) {
    uint64_t size = Le(dir, at + 24, 4);
    size_t nameLength = Le(dir, at + 28, 2), extraLength = Le(dir, at + 30, 2),
           commentLength = Le(dir, at + 32, 2);
    size_t next = at + kEntrySize + nameLength + extraLength + commentLength;
    if (next > dir.size()) return std::nullopt;
    if (size == 0xFFFFFFFF) {
      auto wide = Zip64Size(dir.substr(at + kEntrySize + nameLength, extraLength));
      if (!wide) return std::nullopt;
      size = *wide;
    }
    // Tested before adding, since a wrapped sum would make a huge archive look small.
    if (size > UINT64_MAX - result.unpackedBytes) return std::nullopt;
    result.unpackedBytes += size;
    at = next;
  }
  // A directory that does not hold what its end record counts hides members.
  if (result.entries != entries || at != dir.size()) return std::nullopt;
  return result;
}

}  // namespace kalvoupd
