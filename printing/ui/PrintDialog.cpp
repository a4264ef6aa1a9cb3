#include "printing/ui/PrintDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "core/MessageBox.h"
#include "printing/CPrinterSettings.h"
#include "printing/cups/CupsConnection.h"
#include "printing/cups/CupsPrinterOptions.h"

namespace kalvo {
namespace {

// Qt's dialog asks CUPS for the printer the user picks on the window's thread, without a bound:
// the scheduler is asked first, within the bound, and a pick it would not answer is not made.
class PrinterChoiceGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Picks(event)) return QObject::eventFilter(watched, event);
    const std::string problem = CupsServiceText(ProbeCups());
    if (problem.empty()) return false;
    ShowMessage(problem);
    return true;
  }

 private:
  // The events by which the user opens the list or steps to another printer.
  static bool Picks(QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel: return true;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape &&
               key != Qt::Key_Return && key != Qt::Key_Enter;
      }
      default: return false;
    }
  }
};

}  // namespace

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
    PrinterChoiceGuard guard;
    // Qt's own name of the printer list.
    if (auto* printers = dialog.findChild<QComboBox*>("printers"))
      printers->installEventFilter(&guard);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrinterSettingsBlocks chosen;
    chosen.options = PrinterOptionsFrom(printer);
    chosen.queueName = printer.printerName().toStdString();
    return chosen;
  });
}

}  // namespace kalvo
