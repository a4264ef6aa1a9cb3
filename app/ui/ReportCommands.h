#pragma once
// The report commands of the main dialog: the turnover chart, the top-30 lists, the day list
// and the customer statement, written as PDF files into the PDF folder; and the writer of the
// text-list reports that ForwardReportToPdf reaches while the main dialog exists (MainServices).
#include <string>

namespace kalvo {

class CKentoDlg;
class PdfComponent;
struct ReportPdfRequest;

// The object name of the progress window shown while a report reads the stored documents.
inline constexpr const char* kReportProgressName = "ReportProgress";

void OnReportTurnover(CKentoDlg& dlg);
void OnReportTopCustomers(CKentoDlg& dlg);
void OnReportTopDebtors(CKentoDlg& dlg);
void OnReportTopProducts(CKentoDlg& dlg);
void OnReportCustomerStatement(CKentoDlg& dlg);
void OnReportDayList(CKentoDlg& dlg);

// A text report of the main window dlg; once written, the status line says where it is.
void ReportListPdf(CKentoDlg& dlg, const ReportPdfRequest& request);

// The bound PDF component, or one of the reports' own when the program runs without (-F).
PdfComponent& ReportPdfComponent();

}  // namespace kalvo
