/*
 * Keeps the application's selected printer in one global value and falls back to the system's
 * default printer while that is empty. The guard selects a printer on construction and restores
 * the former selection on destruction.
 */
#include "printing/CurrentPrinter.h"

#include "core/Globals.h"
#include "printing/CPrinterSettings.h"
#include "printing/PrinterBackend.h"

namespace kalvo {
namespace {

std::optional<PrinterSettingsBlocks> g_selected;
const bool g_reset = RegisterGlobalReset([] { g_selected.reset(); });

}  // namespace

std::optional<PrinterSettingsBlocks> ApplicationPrinter() {
  if (g_selected) return g_selected;
  // The system default is asked for on each call and never stored in g_selected, so it does not
  // count as a selection.
  std::string name = Printers().DefaultPrinterName();
  if (name.empty()) return std::nullopt;
  PrinterSettingsBlocks blocks;
  blocks.options = PrinterOptions();
  blocks.options->deviceName = name;
  blocks.queueName = name;
  return blocks;
}

std::optional<PrinterSettingsBlocks> SelectedApplicationPrinter() { return g_selected; }

void SelectApplicationPrinter(std::optional<PrinterSettingsBlocks> selection) {
  g_selected = std::move(selection);
}

CurrentPrinterGuard::CurrentPrinterGuard(CPrinterSettings& printer) : m_printer(printer) {
  m_printer.SetThisPrinterAsDefault();
}

CurrentPrinterGuard::~CurrentPrinterGuard() { m_printer.RestorePrinterAsDefault(); }

}  // namespace kalvo
