#pragma once
// What every report file starts and ends with: the writable check, the component's set-up for
// one report and the end of the file.
#include <string>
#include <vector>

#include "printing/reports/ReportPdf.h"

namespace kalvo {

class PdfComponent;

// The failure (not shown) when the file cannot be written; else the document is begun on pages
// of 842 x 595 (landscape) or 595 x 842 points.
Outcome BeginReportDocument(PdfComponent& pdf, const std::string& path, const std::string& title,
                         bool show, bool landscape, const std::vector<std::string>& fonts);
// Writes the file; the open-after-write option is off again afterwards.
ReportWritten EndReportDocument(PdfComponent& pdf);
// Report texts are set in the bold cut of the face.
void SelectReportFont(PdfComponent& pdf, const std::string& name, double size);

}  // namespace kalvo
