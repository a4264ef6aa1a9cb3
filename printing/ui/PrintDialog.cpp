#include "printing/ui/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "core/MessageBox.h"
#include "printing/CPrinterSettings.h"
#include "printing/cups/CupsConnection.h"
#include "printing/cups/CupsPrinterOptions.h"

namespace kalvo {

void InstallPrintDialog() {
  SetPrintDialogRunner([](const PrinterSettingsBlocks& blocks,
                          QObject* parent) -> std::optional<PrinterSettingsBlocks> {
    // Qt's dialog asks CUPS without a bound and shows an empty list when CUPS is away: the
    // user is told instead.
    if (const std::string problem = CupsServiceText(ProbeCups()); !problem.empty()) {
      ShowMessage(problem);
      return std::nullopt;
    }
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
