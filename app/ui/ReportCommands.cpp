#include "app/ui/ReportCommands.h"
#include "core/CommandIds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "documents/ReportRows.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "documents/store/ReportAggregation.h"
#include "app/ui/CBericht.h"
#include "app/ui/CMyDatum.h"
#include "core/DateHelpers.h"
#include "core/MessageBox.h"
#include "core/ProgramServices.h"
#include "core/ReportForwarding.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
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
  explicit ReportProgress(QWidget* parent) : window_(parent) {
    window_.setObjectName(kReportProgressName);
    window_.setWindowTitle("Bericht");
    window_.setCancelButtonText("Abbrechen");
    window_.setRange(0, 0);
    window_.setAutoReset(false);
    window_.setAutoClose(false);
    window_.setWindowModality(Qt::WindowModal);
    // Shown by ourselves once the reading takes a while, not by the window's own estimate.
    window_.setMinimumDuration(24 * 3600 * 1000);
    window_.hide();
    clock_.start();
  }

  void Phase(const std::string& text) {
    phase_ = QString::fromStdString(text);
    window_.setLabelText(phase_);
  }
  bool Stopped() const { return window_.wasCanceled(); }

 private:
  bool RowsRead(int rows) override {
    window_.setLabelText(phase_ + "\n" + QString::number(rows) + " Dokumente gelesen");
    if (!window_.isVisible() && clock_.elapsed() >= kShowAfterMs) window_.show();
    QApplication::processEvents();
    return !window_.wasCanceled();
  }

  QProgressDialog window_;
  QElapsedTimer clock_;
  QString phase_;
  ServicesScope installed_{*this};
};

// The display period for the length of a report, and the overview of all types afterwards.
// The overview's refill writes its sums into the status line: what the report has to say there
// is kept and shown after it.
class ReportPeriod {
 public:
  explicit ReportPeriod(ReportHost& host)
      : host_(host), from_(Stored().DisplayPeriodFrom), to_(Stored().DisplayPeriodTo),
        outer_(open_) {
    open_ = this;
  }
  ~ReportPeriod() {
    open_ = outer_;
    DocumentStoreDb().Reset(kReportNone);
    Stored().DisplayPeriodFrom = from_;
    Stored().DisplayPeriodTo = to_;
    host_.RunCommand(cmd::ShowAllDocumentTypes);
    if (!status_.empty()) host_.ShowStatus(status_, 0);
  }
  // The status text, shown once the period of the report running now is over.
  static void ShowStatus(ReportHost& host, const std::string& text) {
    if (open_)
      open_->status_ = text;
    else
      host.ShowStatus(text, 0);
  }
  ReportPeriod(const ReportPeriod&) = delete;
  ReportPeriod& operator=(const ReportPeriod&) = delete;

  static void Set(int from, int to) {
    Stored().DisplayPeriodFrom = from;
    Stored().DisplayPeriodTo = to;
  }

 private:
  ReportHost& host_;
  int from_, to_;
  ReportPeriod* outer_;
  std::string status_;
  // The report's text reaches it through the report forwarding, which knows no period.
  static inline ReportPeriod* open_ = nullptr;
};

// The report dialog; the first day of the twelve months (the day 00 of the chosen month, which
// no document has), 0 when cancelled.
int AskReport(int kind, const std::string& title, CBericht& report) {
  report.m_strTitle = title;
  report.m_nReportKind = kind;
  if (report.exec() != QDialog::Accepted) return 0;
  return report.m_nYear * 10000 + report.m_nMonth * 100;
}

std::string ReportPath(const std::string& file) { return Config().PDFVERZEICHNIS + file; }

// A written report says where it lies, as a document's PDF does; a report that was not written
// has said why in its message.
void ShowWrittenReport(ReportHost& host, ReportResult result, const std::string& path) {
  if (result == ReportResult::Written)
    ReportPeriod::ShowStatus(host, "Der Bericht wurde als PDF-Datei gespeichert (PDF-Datei: " + path +
                                      ")");
}

void RefillForReport(ReportHost& host, int kind, const std::string& title) {
  DocumentStore& store = DocumentStoreDb();
  store.Reset(kind);
  store.SetTitle(title);
  if (kind == kReportTopCustomers || kind == kReportTopDebtors)
    host.RunCommand(cmd::RefillOverview);
  else
    host.RunCommand(cmd::ShowInvoices);
}

void TopListReport(ReportHost& host, int kind, const char* presetTitle, const char* file) {
  CBericht report(host.Window());
  const int start = AskReport(kind, presetTitle, report);
  if (start == 0) return;
  ReportPeriod period(host);
  ReportPeriod::Set(start, start + 10000);
  ReportProgress progress(host.Window());
  progress.Phase(report.m_strTitle);
  DocumentStore& store = DocumentStoreDb();
  if (kind == kReportTopProducts) {
    store.Reset(kind);
    store.SetTitle(report.m_strTitle);
    store.OpenLineDb();
    store.QueryLines(TopProductInputs(start, start + 10000, Config().ODBCPROTADRTOP != 0));
    store.FillTopProducts();
    store.CloseLineDb();
  } else {
    RefillForReport(host, kind, report.m_strTitle);
  }
  if (progress.Stopped() || LastQueryStopped()) return;
  TopListFigures figures;
  figures.kind = kind;
  figures.title = store.m_strReportTitle;
  figures.amounts = store.m_dAmounts;
  figures.numbers = store.m_nNumbers;
  figures.firstTexts = store.m_astrNames;
  figures.secondTexts = store.m_astrPlaces;
  ShowWrittenReport(host, ReportTop30(ReportPdfComponent(), ReportPath(file), figures),
                    ReportPath(file));
}

// The day list and the customer statement: the invoice table of the overview as report lines.
void ListReport(ReportHost& host, const char* file, const std::string& title) {
  std::vector<std::string> lines = host.InvoiceListReportLines();
  if (lines.empty()) {
    ShowMessage("Es sind keine Daten im angegebenen Zeitraum verfügbar!");
    return;
  }
  FormatReportColumns(lines);
  ForwardReportToPdf({1, ReportPath(file), title, "Courier New", 11, 2, 1, std::move(lines)});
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

PdfComponent& ReportPdfComponent() {
  if (PdfComponent* bound = ThePdfComponent()) return *bound;
  static PdfComponent own;
  return own;
}

void ReportCommands::OnReportTurnover() {
  CBericht report(host_.Window());
  const int start = AskReport(kReportTurnover, "Umsatzentwicklung", report);
  if (start == 0) return;
  ReportPeriod period(host_);
  ReportProgress progress(host_.Window());
  progress.Phase(report.m_strTitle);
  ReportPeriod::Set(start, start + 10000);
  RefillForReport(host_, kReportTurnover, report.m_strTitle);
  if (progress.Stopped() || LastQueryStopped()) return;
  progress.Phase(report.m_strTitle + " (Vorjahr)");
  ReportPeriod::Set(start - 10000, start);
  RefillForReport(host_, kReportTurnoverPrevious, report.m_strTitle);
  if (progress.Stopped() || LastQueryStopped()) return;
  const DocumentStore& store = DocumentStoreDb();
  TurnoverFigures figures;
  figures.title = store.m_strReportTitle;
  figures.labels = store.m_astrMonthLabels;
  figures.current = store.m_dAmounts;
  figures.previous = store.m_dPreviousAmounts;
  figures.startMonth = report.m_nMonth;
  figures.comparison = report.m_bComparison != 0;
  const std::string path = ReportPath("Umsatzentwicklung.pdf");
  ShowWrittenReport(host_, ReportTurnover(ReportPdfComponent(), path, figures), path);
}

void ReportCommands::OnReportTopCustomers() {
  TopListReport(host_, kReportTopCustomers, "Top 30 - Kunden", "Top30Kunden.pdf");
}

void ReportCommands::OnReportTopDebtors() {
  TopListReport(host_, kReportTopDebtors, "Top 30 - Schuldner", "Top30Schuldner.pdf");
}

void ReportCommands::OnReportTopProducts() {
  TopListReport(host_, kReportTopProducts, "Top 30 - Produkte", "Top30Produkte.pdf");
}

void ReportCommands::OnReportCustomerStatement() {
  CBericht report(host_.Window());
  const int start = AskReport(kReportCustomerStatement, "Rechnungsübersicht", report);
  if (start == 0) return;
  ReportPeriod period(host_);
  ReportPeriod::Set(start, start + 10000);
  host_.RunCommand(cmd::ShowCustomerDocuments);
  ListReport(host_, "KundenUebersicht.pdf", report.m_strTitle);
}

void ReportCommands::OnReportDayList() {
  host_.TakeEdits();
  const int day = PickDate(host_.Window(), ParseDateText(host_.DateText()), host_.DateFieldCorner());
  if (day == 0) return;
  ReportPeriod period(host_);
  ReportPeriod::Set(day, day);
  host_.RunCommand(cmd::ShowInvoices);
  ListReport(host_, "TagesListe.pdf", "Tagesliste");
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
  ShowWrittenReport(host_, kalvo::ReportListPdf(ReportPdfComponent(), request), request.path);
}

}  // namespace kalvo
