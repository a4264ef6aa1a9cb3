#include "printing/ui/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "printing/CPrinterSettings.h"
#include "printing/cups/CupsPrinterOptions.h"

namespace kalvo {

void InstallPrintDialog() {
  SetPrintDialogRunner([](const PrinterSettingsBlocks& blocks,
                          QObject* parent) -> std::optional<PrinterSettingsBlocks> {
    QPrinter printer(QPrinter::HighResolution);
    if (blocks.queueName) printer.setPrinterName(QString::fromStdString(*blocks.queueName));
    if (blocks.options) ApplyPrinterOptions(printer, *blocks.options);
    QPrintDialog dialog(&printer, qobject_cast<QWidget*>(parent));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrinterSettingsBlocks chosen;
    chosen.options = PrinterOptionsFrom(printer);
    chosen.queueName = printer.printerName().toStdString();
    return chosen;
  });
}

}  // namespace kalvo
