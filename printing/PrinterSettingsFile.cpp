/*
 * Packs a role's printer options and queue name into length-prefixed bytes and unpacks them again.
 * Writing encodes the blocks and hands them to an atomic file write; reading checks file type and
 * length first, then loads and decodes. Both report failure as an errno value.
 */
#include "printing/PrinterSettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "platform/Files.h"

namespace kalvo {
namespace {

// Larger than any block we write by far; a bigger size is a damaged or foreign file.
constexpr std::uint32_t kMaxBlock = 64 * 1024;

void PutSize(std::string& out, size_t size) {
  for (int i = 0; i < 4; ++i) out += char((size >> (8 * i)) & 0xFF);
}

// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
// bytes.
std::uint32_t GetSize(std::string_view bytes, size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

}  // namespace

std::string EncodePrinterSettingsFile(const PrinterSettingsBlocks& blocks) {
  std::string first = blocks.options ? SerializePrinterOptions(*blocks.options) : std::string();
  std::string second = blocks.queueName ? *blocks.queueName : std::string();
  std::string out;
  PutSize(out, first.size());
  out += first;
  PutSize(out, second.size());
  out += second;
  return out;
}

std::optional<PrinterSettingsBlocks> DecodePrinterSettingsFile(std::string_view bytes) {
  if (bytes.size() < 8) return std::nullopt;
  std::uint32_t d = GetSize(bytes, 0);
  // Bounds d so that the second size field still lies inside the bytes: in a 20-byte file d may be
  // 12 at most, and that field is then bytes 16 to 19.
  if (d > kMaxBlock || d > bytes.size() - 8) return std::nullopt;
  std::uint32_t n = GetSize(bytes, 4 + d);
  if (n > kMaxBlock || size_t(8) + d + n != bytes.size()) return std::nullopt;
  PrinterSettingsBlocks blocks;
  if (d > 0) {
    blocks.options = ParsePrinterOptions(bytes.substr(4, d));
    if (!blocks.options) return std::nullopt;
  }
  // An empty queue name is written with size 0 as well, so it comes back as no name.
  if (n > 0) {
    std::string queue(bytes.substr(8 + d, n));
    // A queue name is one line of printable text.
    for (unsigned char c : queue)
      if (c < 0x20 || c == 0x7F) return std::nullopt;
    blocks.queueName = std::move(queue);
  }
  return blocks;
}

int WritePrinterSettingsFile(const std::string& path, const PrinterSettingsBlocks& blocks) {
  // Cleared so that a failure without an errno gives EIO and not an older error.
  errno = 0;
  if (WriteFileAtomic(path, EncodePrinterSettingsFile(blocks), 0644)) return 0;
  return errno != 0 ? errno : EIO;
}

int ReadPrinterSettingsFile(const std::string& path, PrinterSettingsBlocks& blocks) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || st.st_size > off_t(2 * kMaxBlock + 8)) return EINVAL;
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return errno != 0 ? errno : EIO;
  std::optional<PrinterSettingsBlocks> decoded = DecodePrinterSettingsFile(*bytes);
  if (!decoded) return EINVAL;
  // Reached after a full decode; on failure the caller's blocks stay unchanged.
  blocks = std::move(*decoded);
  return 0;
}

}  // namespace kalvo
