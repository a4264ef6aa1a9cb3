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
  // The same with the application's printer already asked for.
  void CopyDefaultPrinter(const std::optional<PrinterSettingsBlocks>& application);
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
  std::string GetNameCopy() const { return m_printerName; }
  void CopyFrom(const CPrinterSettings& other);
  void Assign(const CPrinterSettings& other) { CopyFrom(other); }

  // While selected, jobs without a named printer go here; Restore puts back what was selected.
  void SetThisPrinterAsDefault();
  void RestorePrinterAsDefault();
  bool IsApplicationPrinter() const { return m_selected; }

  const PrinterSettingsBlocks& Blocks() const { return m_blocks; }
  void SetBlocks(PrinterSettingsBlocks blocks);
  // The CUPS queue jobs of these settings go to; the device name when no queue is stored.
  std::string QueueName() const;
  const std::string& FileName() const { return m_fileName; }
  const std::string& Description() const { return m_description; }

 private:
  void UpdateName();

  PrinterSettingsBlocks m_blocks;
  std::optional<PrinterSettingsBlocks> m_previous;  // the application's selection before ours
  bool m_selected = false;
  std::string m_printerName = "printer not set...";
  std::string m_fileName;
  std::string m_description = "printer settings";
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
