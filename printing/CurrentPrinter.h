#pragma once
// The application's printer: the one a job opened without naming a printer goes to, and the
// one a printer setting without a file of its own takes. Until something is selected it is the
// system's default printer. Output switches it to a role's printer for one job and always
// switches back: through CurrentPrinterGuard, so every way out of the output restores it.
#include <optional>

#include "printing/PrinterSettingsFile.h"

namespace kalvo {

class CPrinterSettings;

// The selected printer, or the system default when none is selected; nullopt when the system
// has no printer either.
std::optional<PrinterSettingsBlocks> ApplicationPrinter();

// What is selected, as it is: nullopt while the system default stands. For saving and putting
// back a selection unchanged.
std::optional<PrinterSettingsBlocks> SelectedApplicationPrinter();
void SelectApplicationPrinter(std::optional<PrinterSettingsBlocks> selection);

// Makes the settings the application's printer for its lifetime.
class CurrentPrinterGuard {
 public:
  explicit CurrentPrinterGuard(CPrinterSettings& printer);
  ~CurrentPrinterGuard();
  CurrentPrinterGuard(const CurrentPrinterGuard&) = delete;
  CurrentPrinterGuard& operator=(const CurrentPrinterGuard&) = delete;

 private:
  CPrinterSettings& m_printer;
};

}  // namespace kalvo
