/*
 * Carries the program's printer options onto a QPrinter and reads them back, translating between
 * plain numbers and Qt's enums. Both directions must use the same codes, or a setting changes on
 * the round trip.
 */
#include "printing/cups/CupsPrinterOptions.h"

#include <QPageLayout>

namespace kalvo {

void ApplyPrinterOptions(QPrinter& printer, const PrinterOptions& options) {
  QPageLayout layout = PrinterPageLayout(options);
  // The printer keeps its own margins: device pixels cover the printable area, as on paper.
  printer.setPageSize(layout.pageSize());
  printer.setPageOrientation(layout.orientation());
  // Any code other than 2 or 3 prints one side.
  printer.setDuplex(options.duplex == 2   ? QPrinter::DuplexLongSide
                    : options.duplex == 3 ? QPrinter::DuplexShortSide
                                          : QPrinter::DuplexNone);
  printer.setCopyCount(options.copies);
  printer.setCollateCopies(options.collate != 0);
  printer.setColorMode(options.color == 1 ? QPrinter::GrayScale : QPrinter::Color);
  if (options.resolution > 0) printer.setResolution(options.resolution);
  // The option is Qt's number plus one, which leaves 0 free for "not set": 1 selects Qt's source
  // 0, and with 0 the printer keeps its own source.
  if (options.paperSource > 0)
    printer.setPaperSource(QPrinter::PaperSource(options.paperSource - 1));
}

PrinterOptions PrinterOptionsFrom(const QPrinter& printer) {
  PrinterOptions o;
  o.deviceName = printer.printerName().toStdString();
  QPageLayout layout = printer.pageLayout();
  SetPrinterPaper(o, layout.pageSize());
  o.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  // Qt's automatic duplex has no code here and reads back as 1, one-sided.
  o.duplex = printer.duplex() == QPrinter::DuplexLongSide    ? 2
             : printer.duplex() == QPrinter::DuplexShortSide ? 3
                                                             : 1;
  o.copies = printer.copyCount() > 0 ? printer.copyCount() : 1;
  o.collate = printer.collateCopies() ? 1 : 0;
  o.color = printer.colorMode() == QPrinter::GrayScale ? 1 : 2;
  o.resolution = printer.resolution();
  o.paperSource = int(printer.paperSource()) + 1;
  return o;
}

}  // namespace kalvo
