#include "printing/cups/CupsPrinterOptions.h"

#include <QPageLayout>

namespace kalvo {

void ApplyPrinterOptions(QPrinter& printer, const PrinterOptions& options) {
  QPageLayout layout = PrinterPageLayout(options);
  // The printer keeps its own margins: device pixels cover the printable area, as on paper.
  printer.setPageSize(layout.pageSize());
  printer.setPageOrientation(layout.orientation());
  printer.setDuplex(options.Duplex == 2   ? QPrinter::DuplexLongSide
                    : options.Duplex == 3 ? QPrinter::DuplexShortSide
                                          : QPrinter::DuplexNone);
  printer.setCopyCount(options.Copies);
  printer.setCollateCopies(options.Collate != 0);
  printer.setColorMode(options.Color == 1 ? QPrinter::GrayScale : QPrinter::Color);
  if (options.Resolution > 0) printer.setResolution(options.Resolution);
  if (options.PaperSource > 0)
    printer.setPaperSource(QPrinter::PaperSource(options.PaperSource - 1));
}

PrinterOptions PrinterOptionsFrom(const QPrinter& printer) {
  PrinterOptions o;
  o.DeviceName = printer.printerName().toStdString();
  QPageLayout layout = printer.pageLayout();
  SetPrinterPaper(o, layout.pageSize());
  o.Orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  o.Duplex = printer.duplex() == QPrinter::DuplexLongSide    ? 2
             : printer.duplex() == QPrinter::DuplexShortSide ? 3
                                                             : 1;
  o.Copies = printer.copyCount() > 0 ? printer.copyCount() : 1;
  o.Collate = printer.collateCopies() ? 1 : 0;
  o.Color = printer.colorMode() == QPrinter::GrayScale ? 1 : 2;
  o.Resolution = printer.resolution();
  o.PaperSource = int(printer.paperSource()) + 1;
  return o;
}

}  // namespace kalvo
