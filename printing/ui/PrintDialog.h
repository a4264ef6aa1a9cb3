#pragma once
// The system's print dialog behind CPrinterSettings::PrinterSetup.
namespace kalvo {

// Installs the dialog: all pages, no selection, no page range, no print to file; copies and
// collation belong to the printer settings.
void InstallPrintDialog();

}  // namespace kalvo
