#include "app/ui/reports/ReportCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/reports/CBericht.h"
#include "app/ui/widgets/CMyDatum.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/ProgramServices.h"
#include "core/ReportForwarding.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "documents/ReportRows.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/ReportAggregation.h"
#include "printing/PdfComponent.h"
#include "printing/reports/ReportPdf.h"

namespace kalvo {
namespace {

// The customer statement's kind for the report dialog, which shows it no comparison.
constexpr int kReportCustomerStatement = 26;
constexpr int kShowAfterMs = 500;

// Reading a year of invoices can take long: a window shows how far the reading is and its
// button stops the report. It appears only when the reading takes a while. It takes the rows
// read from the program's services for the report's length.
class ReportProgress final : public ProgramServices {
 public:
  explicit ReportProgress(QWidget* parent) : m_window(parent) {
    m_window.setObjectName(kReportProgressName);
    m_window.setWindowTitle("Bericht");
    m_window.setCancelButtonText("Abbrechen");
    m_window.setRange(0, 0);
    m_window.setAutoReset(false);
    m_window.setAutoClose(false);
    m_window.setWindowModality(Qt::WindowModal);
    // Shown by ourselves once the reading takes a while, not by the window's own estimate.
    m_window.setMinimumDuration(24 * 3600 * 1000);
    m_window.hide();
    m_clock.start();
  }

  void Phase(const std::string& text) {
    m_phase = QString::fromStdString(text);
    m_window.setLabelText(m_phase);
  }
  bool Stopped() const { return m_window.wasCanceled(); }

 private:
  bool RowsRead(int rows) override {
    m_window.setLabelText(m_phase + "\n" + QString::number(rows) + " Dokumente gelesen");
    if (!m_window.isVisible() && m_clock.elapsed() >= kShowAfterMs) m_window.show();
    QApplication::processEvents();
    return !m_window.wasCanceled();
  }

  QProgressDialog m_window;
  QElapsedTimer m_clock;
  QString m_phase;
  ServicesScope m_installed{*this};
};

// The display period for the length of a report, and the overview of all types afterwards.
// The overview's refill writes its sums into the status line: what the report has to say there
// is kept and shown after it.
class ReportPeriod {
 public:
  ReportPeriod(const WindowCommands& commands, const StatusDisplay& status)
      : m_commands(commands),
        m_status(status),
        m_from(Stored().displayPeriodFrom),
        m_to(Stored().displayPeriodTo),
        m_outer(m_open) {
    m_open = this;
  }
  ~ReportPeriod() {
    m_open = m_outer;
    Stored().displayPeriodFrom = m_from;
    Stored().displayPeriodTo = m_to;
    m_commands.RunCommand(cmd::ShowAllDocumentTypes);
    if (!m_statusText.empty()) m_status.Show(m_statusText, 0);
  }
  // The status text, shown once the period of the report running now is over.
  static void ShowStatus(const StatusDisplay& status, const std::string& text) {
    if (m_open)
      m_open->m_statusText = text;
    else
      status.Show(text, 0);
  }
  ReportPeriod(const ReportPeriod&) = delete;
  ReportPeriod& operator=(const ReportPeriod&) = delete;

  static void Set(int from, int to) {
    Stored().displayPeriodFrom = from;
    Stored().displayPeriodTo = to;
  }

 private:
  const WindowCommands& m_commands;
  const StatusDisplay& m_status;
  int m_from, m_to;
  ReportPeriod* m_outer;
  std::string m_statusText;
  // The report's text reaches it through the report forwarding, which knows no period.
  static inline ReportPeriod* m_open = nullptr;
};

// The report dialog; the first day of the twelve months (the day 00 of the chosen month, which
// no document has), 0 when cancelled.
int AskReport(int kind, const std::string& title, CBericht& report) {
  report.m_title = title;
  report.m_reportKind = kind;
  if (report.exec() != QDialog::Accepted) return 0;
  return report.m_year * 10000 + report.m_month * 100;
}

std::string ReportPath(const std::string& file) { return Config().PDFVERZEICHNIS + file; }

// A written report says where it lies, as a document's PDF does; one without data or without a
// writable file says why.
void ShowWrittenReport(const StatusDisplay& status, const ReportWritten& written,
                       const std::string& path) {
  ShowFailure(written.refusal);
  if (written.result == ReportResult::Written)
    ReportPeriod::ShowStatus(
        status, "Der Bericht wurde als PDF-Datei gespeichert (PDF-Datei: " + path + ")");
}

// What the report's reading has to tell is shown; false when the user stopped it.
template <class Figures>
bool Read(const ReportProgress& progress, const ReportRead<Figures>& read) {
  ShowMessages(read.messages);
  return !progress.Stopped() && !read.stopped;
}

}  // namespace

std::span<const PartCommand<ReportCommands>> ReportCommands::Commands() {
  using C = ReportCommands;
  static const PartCommand<C> commands[] = {
      {cmd::ReportTurnover, &C::OnReportTurnover},
      {cmd::ReportTopCustomers, &C::OnReportTopCustomers},
      {cmd::ReportTopDebtors, &C::OnReportTopDebtors},
      {cmd::ReportTopProducts, &C::OnReportTopProducts},
      {cmd::ReportCustomerStatement, &C::OnReportCustomerStatement},
      {cmd::ReportDayList, &C::OnReportDayList},
  };
  return commands;
}

void ReportCommands::TopListReport(int kind, const char* presetTitle, const char* file) {
  CBericht report(m_controls.Window());
  const int start = AskReport(kind, presetTitle, report);
  if (start == 0) return;
  ReportPeriod period(m_commands, m_status);
  ReportPeriod::Set(start, start + 10000);
  ReportProgress progress(m_controls.Window());
  progress.Phase(report.m_title);
  const ReportRead<TopList> read = kind == kReportTopProducts
                                       ? QueryTopProducts(DocumentStoreDb(), start, start + 10000)
                                       : QueryTopList(DocumentStoreDb(), kind);
  if (!Read(progress, read)) return;
  TopListFigures figures;
  figures.kind = kind;
  figures.title = report.m_title;
  figures.amounts = read.figures.amounts;
  figures.numbers = read.figures.numbers;
  figures.firstTexts = read.figures.names;
  figures.secondTexts = read.figures.places;
  ShowWrittenReport(m_status, ReportTop30(ReportPdfComponent(), ReportPath(file), figures),
                    ReportPath(file));
}

void ReportCommands::ListReport(const char* file, const std::string& title) {
  std::vector<std::string> lines = m_printing.InvoiceListReportLines();
  if (lines.empty()) {
    ShowMessage("Es sind keine Daten im angegebenen Zeitraum verfügbar!");
    return;
  }
  FormatReportColumns(lines);
  ForwardReportToPdf({1, ReportPath(file), title, "Courier New", 11, 2, 1, std::move(lines)});
}

PdfComponent& ReportPdfComponent() {
  if (PdfComponent* bound = ThePdfComponent()) return *bound;
  static PdfComponent own;
  return own;
}

void ReportCommands::OnReportTurnover() {
  CBericht report(m_controls.Window());
  const int start = AskReport(kReportTurnover, "Umsatzentwicklung", report);
  if (start == 0) return;
  ReportPeriod period(m_commands, m_status);
  ReportProgress progress(m_controls.Window());
  progress.Phase(report.m_title);
  ReportPeriod::Set(start, start + 10000);
  const ReportRead<MonthlyTotals> current = QueryMonthlyTotals(DocumentStoreDb());
  if (!Read(progress, current)) return;
  progress.Phase(report.m_title + " (Vorjahr)");
  ReportPeriod::Set(start - 10000, start);
  const ReportRead<MonthlyTotals> previous = QueryMonthlyTotals(DocumentStoreDb());
  if (!Read(progress, previous)) return;
  TurnoverFigures figures;
  figures.title = report.m_title;
  figures.labels = MonthLabels(start);
  figures.current = current.figures.amounts;
  figures.previous = previous.figures.amounts;
  figures.startMonth = report.m_month;
  figures.comparison = report.m_comparison != 0;
  const std::string path = ReportPath("Umsatzentwicklung.pdf");
  ShowWrittenReport(m_status, ReportTurnover(ReportPdfComponent(), path, figures), path);
}

void ReportCommands::OnReportTopCustomers() {
  TopListReport(kReportTopCustomers, "Top 30 - Kunden", "Top30Kunden.pdf");
}

void ReportCommands::OnReportTopDebtors() {
  TopListReport(kReportTopDebtors, "Top 30 - Schuldner", "Top30Schuldner.pdf");
}

void ReportCommands::OnReportTopProducts() {
  TopListReport(kReportTopProducts, "Top 30 - Produkte", "Top30Produkte.pdf");
}

void ReportCommands::OnReportCustomerStatement() {
  CBericht report(m_controls.Window());
  const int start = AskReport(kReportCustomerStatement, "Rechnungsübersicht", report);
  if (start == 0) return;
  ReportPeriod period(m_commands, m_status);
  ReportPeriod::Set(start, start + 10000);
  m_commands.RunCommand(cmd::ShowCustomerDocuments);
  ListReport("KundenUebersicht.pdf", report.m_title);
}

void ReportCommands::OnReportDayList() {
  m_exchange.Take();
  const int day = PickDate(m_controls.Window(), ParseDateText(m_document.Texts().date),
                           m_controls.Control(idc::Date)->mapToGlobal(QPoint(0, 0)));
  if (day == 0) return;
  ReportPeriod period(m_commands, m_status);
  ReportPeriod::Set(day, day);
  m_commands.RunCommand(cmd::ShowInvoices);
  ListReport("TagesListe.pdf", "Tagesliste");
}

void ReportCommands::ReportListPdf(const ReportPdfRequest& r) {
  ReportListRequest request;
  request.show = r.mode != 0;
  request.path = r.pdfPath;
  request.title = r.title;
  request.fontName = r.fontName;
  request.pointSize = r.pointSize;
  request.orientation = r.orientation;
  request.pageNumbers = r.pageNumbers != 0;
  request.lines = r.lines;
  ShowWrittenReport(m_status, kalvo::ReportListPdf(ReportPdfComponent(), request), request.path);
}

}  // namespace kalvo
