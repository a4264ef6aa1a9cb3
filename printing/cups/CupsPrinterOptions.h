#pragma once
// Our printer options on a QPrinter and back.
#include <QPrinter>

#include "printing/PrinterOptions.h"

namespace kalvo {

void ApplyPrinterOptions(QPrinter& printer, const PrinterOptions& options);
PrinterOptions PrinterOptionsFrom(const QPrinter& printer);

}  // namespace kalvo
