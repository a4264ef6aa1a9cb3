#pragma once
// The report commands of the main dialog: the turnover chart, the top-30 lists, the day list
// and the customer statement, written as PDF files into the PDF folder; and the writer of the
// text-list reports that ForwardReportToPdf reaches while the main dialog exists (MainServices).
#include <span>
#include <string>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditExchange;
class PdfComponent;
class PrintCommands;
class StatusDisplay;
class WindowCommands;
class WindowControls;
struct ReportPdfRequest;

// The object name of the progress window shown while a report reads the stored documents.
inline constexpr const char* kReportProgressName = "ReportProgress";

class ReportCommands {
 public:
  // printing: the overview's invoice table as the list reports take it.
  ReportCommands(const WindowControls& controls, const StatusDisplay& status,
                 const EditExchange& exchange, const WindowCommands& commands,
                 PrintCommands& printing, const EditedDocument& document)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_commands(commands),
        m_printing(printing),
        m_document(document) {}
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
  void TopListReport(int kind, const char* presetTitle, const char* file);
  // The day list and the customer statement: the invoice table of the overview as report lines.
  void ListReport(const char* file, const std::string& title);

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  const WindowCommands& m_commands;
  PrintCommands& m_printing;
  const EditedDocument& m_document;
};

// The bound PDF component, or one of the reports' own when the program runs without (-F).
PdfComponent& ReportPdfComponent();

}  // namespace kalvo
