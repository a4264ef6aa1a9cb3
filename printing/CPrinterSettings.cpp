#include "printing/CPrinterSettings.h"

#include "printing/CurrentPrinter.h"

namespace kalvo {
namespace {
PrintDialogRunner g_dialog;
}  // namespace

CPrinterSettings::~CPrinterSettings() {
  if (selected_) RestorePrinterAsDefault();
}

void CPrinterSettings::CopyDefaultPrinter() { CopyDefaultPrinter(ApplicationPrinter()); }

void CPrinterSettings::CopyDefaultPrinter(const std::optional<PrinterSettingsBlocks>& application) {
  if (application) blocks_ = *application;
  UpdateName();
}

std::string CPrinterSettings::PrinterSetup(QObject* parent) {
  if (std::optional<PrinterSettingsBlocks> chosen = RunPrintDialog(blocks_, parent))
    blocks_ = std::move(*chosen);
  UpdateName();
  return printerName_;
}

int CPrinterSettings::Save(const std::string& fileName) {
  SetFileName(fileName);
  return WritePrinterSettingsFile(fileName_, blocks_);
}

int CPrinterSettings::Load(const std::string& fileName) {
  SetFileName(fileName);
  blocks_ = PrinterSettingsBlocks();
  PrinterSettingsBlocks read;
  int error = ReadPrinterSettingsFile(fileName_, read);
  if (error != 0) {
    CopyDefaultPrinter();
    return error;
  }
  blocks_ = std::move(read);
  UpdateName();
  return 0;
}

std::string CPrinterSettings::SetFileName(const std::string& fileName) {
  std::string previous = fileName_;
  fileName_ = fileName;
  return previous;
}

std::string CPrinterSettings::GetPrinterName() const {
  return blocks_.options ? blocks_.options->DeviceName : std::string("printer not set...");
}

void CPrinterSettings::CopyFrom(const CPrinterSettings& other) {
  if (&other == this) return;
  blocks_ = other.blocks_;
  printerName_ = other.printerName_;
  fileName_ = other.fileName_;
  description_ = other.description_;
}

void CPrinterSettings::SetThisPrinterAsDefault() {
  // A second call keeps the selection remembered by the first.
  if (!selected_) previous_ = SelectedApplicationPrinter();
  selected_ = true;
  SelectApplicationPrinter(blocks_);
}

void CPrinterSettings::RestorePrinterAsDefault() {
  if (!selected_) return;
  SelectApplicationPrinter(std::move(previous_));
  previous_.reset();
  selected_ = false;
}

void CPrinterSettings::SetBlocks(PrinterSettingsBlocks blocks) {
  blocks_ = std::move(blocks);
  UpdateName();
}

std::string CPrinterSettings::QueueName() const {
  if (blocks_.queueName && !blocks_.queueName->empty()) return *blocks_.queueName;
  return blocks_.options ? blocks_.options->DeviceName : std::string();
}

void CPrinterSettings::UpdateName() { printerName_ = GetPrinterName(); }

void SetPrintDialogRunner(PrintDialogRunner runner) { g_dialog = std::move(runner); }

std::optional<PrinterSettingsBlocks> RunPrintDialog(const PrinterSettingsBlocks& blocks,
                                                    QObject* parent) {
  return g_dialog ? g_dialog(blocks, parent) : std::nullopt;
}

}  // namespace kalvo
