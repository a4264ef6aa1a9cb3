#pragma once
// What a printer is set to for our jobs: the part of a printer's settings the program keeps per
// workstation and role (first block of a printer settings file). Kept as our own text so a file
// written by one version of Qt or CUPS reads back in another.
#include <QPageLayout>
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

struct PrinterOptions {
  std::string deviceName;       // the printer the settings were made for
  std::string paperKey = "A4";  // QPageSize key ("A4", "A3", "Letter", ...) or "Custom"
  double paperWidthMm = 210.0;  // portrait size of the sheet
  double paperHeightMm = 297.0;
  int orientation = 1;  // 1 portrait, 2 landscape
  int duplex = 1;       // 1 one-sided, 2 long edge, 3 short edge
  int copies = 1;
  int collate = 1;
  int color = 2;        // 1 monochrome, 2 colour
  int resolution = 0;   // dots per inch; 0: what the printer offers
  int paperSource = 0;  // the driver's tray number; 0: automatic

  bool operator==(const PrinterOptions&) const = default;
};

// The first block as stored: a marker line, then KEY=VALUE lines.
std::string SerializePrinterOptions(const PrinterOptions& options);
// nullopt when the block is not ours or a value is unusable.
std::optional<PrinterOptions> ParsePrinterOptions(std::string_view block);

// The sheet the options describe, without margins.
QPageLayout PrinterPageLayout(const PrinterOptions& options);
// Takes paper key and size from a page size.
void SetPrinterPaper(PrinterOptions& options, const QPageSize& size);

}  // namespace kalvo
