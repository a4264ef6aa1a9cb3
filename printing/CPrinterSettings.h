#pragma once
// One printer's settings: the options block and the queue block, as the print dialog left
// them or as a settings file held them.
#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "printing/PrinterSettingsFile.h"

namespace kalvo {

class CPrinterSettings {
 public:
  CPrinterSettings() = default;
  // Puts the previous application printer back when this one is still selected.
  ~CPrinterSettings();
  CPrinterSettings(const CPrinterSettings&) = delete;
  CPrinterSettings& operator=(const CPrinterSettings&) = delete;

  // The application's printer blocks (nothing changes when there is none).
  void CopyDefaultPrinter();
  // The print dialog on copies of the blocks; OK keeps the dialog's, Cancel the stored ones.
  // The printer name afterwards.
  std::string PrinterSetup(QObject* parent);
  // 0 or the errno of the failure. Load takes the application's printer when the file cannot
  // be opened or is not a sound settings file.
  [[nodiscard]] int Save(const std::string& fileName);
  [[nodiscard]] int Load(const std::string& fileName);
  std::string SetFileName(const std::string& fileName);  // the previous one

  // The options' device name; "printer not set..." without options.
  std::string GetPrinterName() const;
  std::string GetNameCopy() const { return printerName_; }
  void CopyFrom(const CPrinterSettings& other);
  void Assign(const CPrinterSettings& other) { CopyFrom(other); }

  // While selected, jobs without a named printer go here; Restore puts back what was selected.
  void SetThisPrinterAsDefault();
  void RestorePrinterAsDefault();
  bool IsApplicationPrinter() const { return selected_; }

  const PrinterSettingsBlocks& Blocks() const { return blocks_; }
  void SetBlocks(PrinterSettingsBlocks blocks);
  // The CUPS queue jobs of these settings go to; the device name when no queue is stored.
  std::string QueueName() const;
  const std::string& FileName() const { return fileName_; }
  const std::string& Description() const { return description_; }

 private:
  void UpdateName();

  PrinterSettingsBlocks blocks_;
  std::optional<PrinterSettingsBlocks> previous_;  // the application's selection before ours
  bool selected_ = false;
  std::string printerName_ = "printer not set...";
  std::string fileName_;
  std::string description_ = "printer settings";
};

// The print dialog behind PrinterSetup: gets the blocks and a parent window, returns the
// blocks chosen, nullopt when cancelled. The window side installs it; without one the dialog
// counts as cancelled.
using PrintDialogRunner =
    std::function<std::optional<PrinterSettingsBlocks>(const PrinterSettingsBlocks&, QObject*)>;
void SetPrintDialogRunner(PrintDialogRunner runner);
std::optional<PrinterSettingsBlocks> RunPrintDialog(const PrinterSettingsBlocks& blocks,
                                                    QObject* parent);

}  // namespace kalvo
