#pragma once
// The report commands of the main dialog: the turnover chart, the top-30 lists, the day list
// and the customer statement, written as PDF files into the PDF folder; and the writer of the
// text-list reports that ForwardReportToPdf reaches while the main dialog exists (MainServices).
// A part of the main window, reaching it through its report host.
#include <span>
#include <string>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"
#include "app/ui/reports/ReportHost.h"

namespace kalvo {

class PdfComponent;
struct ReportPdfRequest;

// The object name of the progress window shown while a report reads the stored documents.
inline constexpr const char* kReportProgressName = "ReportProgress";

class ReportCommands {
 public:
  ReportCommands(ReportHost& host, const EditedDocument& document)
      : m_host(host), m_document(document) {}
  static std::span<const PartCommand<ReportCommands>> Commands();

  void OnReportTurnover();
  void OnReportTopCustomers();
  void OnReportTopDebtors();
  void OnReportTopProducts();
  void OnReportCustomerStatement();
  void OnReportDayList();
  // A text report of the window; once written, the status line says where it is.
  void ReportListPdf(const ReportPdfRequest& request);

 private:
  ReportHost& m_host;
  const EditedDocument& m_document;
};

// The bound PDF component, or one of the reports' own when the program runs without (-F).
PdfComponent& ReportPdfComponent();

}  // namespace kalvo
