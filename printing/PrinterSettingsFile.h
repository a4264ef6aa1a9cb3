#pragma once
// The per-workstation printer settings file of one role: no header, two blocks each preceded
// by its size as an unsigned 32-bit little-endian number. Block 1 holds our printer options,
// block 2 the CUPS queue name. A missing block is written with size 0.
#include <optional>
#include <string>
#include <string_view>

#include "printing/PrinterOptions.h"

namespace kalvo {

struct PrinterSettingsBlocks {
  std::optional<PrinterOptions> options;
  std::optional<std::string> queueName;
  bool operator==(const PrinterSettingsBlocks&) const = default;
};

std::string EncodePrinterSettingsFile(const PrinterSettingsBlocks& blocks);

// The files lie in a folder other workstations share, so nothing in one is taken on trust:
// both sizes must add up to the file's length exactly and the first block must be ours.
// nullopt for a file that does not.
std::optional<PrinterSettingsBlocks> DecodePrinterSettingsFile(std::string_view bytes);

// 0, or the errno of the failure (ENOENT for a missing file, EINVAL for a bad one).
[[nodiscard]] int WritePrinterSettingsFile(const std::string& path,
                                           const PrinterSettingsBlocks& blocks);
[[nodiscard]] int ReadPrinterSettingsFile(const std::string& path, PrinterSettingsBlocks& blocks);

}  // namespace kalvo
