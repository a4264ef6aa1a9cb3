/*
 * Holds one printer's option and queue blocks and moves them between the print dialog, a settings
 * file and the application's current printer. Methods that replace the blocks refresh the stored
 * name as well. Selecting a printer remembers the earlier selection, and restoring, at the latest
 * in the destructor, puts it back.
 */
#include "printing/CPrinterSettings.h"

#include "printing/CurrentPrinter.h"

namespace kalvo {
namespace {
PrintDialogRunner g_dialog;
}  // namespace

CPrinterSettings::~CPrinterSettings() {
  if (m_selected) RestorePrinterAsDefault();
}

void CPrinterSettings::CopyDefaultPrinter() { CopyDefaultPrinter(ApplicationPrinter()); }

void CPrinterSettings::CopyDefaultPrinter(const std::optional<PrinterSettingsBlocks>& application) {
  if (application) m_blocks = *application;
  UpdateName();
}

std::string CPrinterSettings::PrinterSetup(QObject* parent) {
  if (std::optional<PrinterSettingsBlocks> chosen = RunPrintDialog(m_blocks, parent))
    m_blocks = std::move(*chosen);
  UpdateName();
  return m_printerName;
}

int CPrinterSettings::Save(const std::string& fileName) {
  SetFileName(fileName);
  return WritePrinterSettingsFile(m_fileName, m_blocks);
}

int CPrinterSettings::Load(const std::string& fileName) {
  SetFileName(fileName);
  // Emptied first because CopyDefaultPrinter leaves the blocks alone when there is no application
  // printer; a failed load would otherwise keep the former printer's settings under the new file
  // name.
  m_blocks = PrinterSettingsBlocks();
  PrinterSettingsBlocks read;
  int error = ReadPrinterSettingsFile(m_fileName, read);
  if (error != 0) {
    CopyDefaultPrinter();
    return error;
  }
  m_blocks = std::move(read);
  UpdateName();
  return 0;
}

std::string CPrinterSettings::SetFileName(const std::string& fileName) {
  std::string previous = m_fileName;
  m_fileName = fileName;
  return previous;
}

std::string CPrinterSettings::GetPrinterName() const {
  return m_blocks.options ? m_blocks.options->deviceName : std::string("printer not set...");
}

// The selection state stays behind: a copy of a selected printer is not itself selected and has
// nothing to restore.
void CPrinterSettings::CopyFrom(const CPrinterSettings& other) {
  if (&other == this) return;
  m_blocks = other.m_blocks;
  m_printerName = other.m_printerName;
  m_fileName = other.m_fileName;
  m_description = other.m_description;
}

void CPrinterSettings::SetThisPrinterAsDefault() {
  // A second call keeps the selection remembered by the first.
  if (!m_selected) m_previous = SelectedApplicationPrinter();
  // An empty m_previous is a valid memory: it means the system default stood, and restoring it
  // brings that back. So m_selected, not m_previous, tells whether there is something to restore.
  m_selected = true;
  SelectApplicationPrinter(m_blocks);
}

void CPrinterSettings::RestorePrinterAsDefault() {
  if (!m_selected) return;
  SelectApplicationPrinter(std::move(m_previous));
  m_previous.reset();
  m_selected = false;
}

void CPrinterSettings::SetBlocks(PrinterSettingsBlocks blocks) {
  m_blocks = std::move(blocks);
  UpdateName();
}

std::string CPrinterSettings::QueueName() const {
  if (m_blocks.queueName && !m_blocks.queueName->empty()) return *m_blocks.queueName;
  return m_blocks.options ? m_blocks.options->deviceName : std::string();
}

void CPrinterSettings::UpdateName() { m_printerName = GetPrinterName(); }

void SetPrintDialogRunner(PrintDialogRunner runner) { g_dialog = std::move(runner); }

std::optional<PrinterSettingsBlocks> RunPrintDialog(const PrinterSettingsBlocks& blocks,
                                                    QObject* parent) {
  return g_dialog ? g_dialog(blocks, parent) : std::nullopt;
}

}  // namespace kalvo
