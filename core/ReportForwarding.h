#pragma once
// Reports are written as PDF by the main window; logic code hands them over here, to the
// installed ProgramServices.
#include <string>
#include <vector>

namespace kalvo {

struct ReportPdfRequest {
  int mode = 0;
  std::string pdfPath;
  std::string title;
  std::string fontName;  // "Courier New" for the reports
  int pointSize = 11;
  int orientation = 2;
  int pageNumbers = 0;
  std::vector<std::string> lines;
};

// Passes the report on unchanged; nothing happens without a main window.
void ForwardReportToPdf(const ReportPdfRequest& request);

}  // namespace kalvo
