#include "app/ui/output/PrintCommands.h"

#include <QComboBox>
#include <cstdio>

#include "app/editor/EditorValues.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowEnd.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/output/OutputCommands.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "core/CommandIds.h"
#include "core/EditLines.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Pagination.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "documents/store/OverviewFilters.h"
#include "messaging/WorkstationIdentity.h"
#include "output/OutputDocument.h"
#include "platform/Decimal.h"
#include "platform/Files.h"
#include "printing/AddressLabel.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/ui/CDruckKonfig.h"
#include "printing/ui/CViewPrintPreview.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

constexpr int kOutputModePreview = 5;
constexpr int kOutputModeWithoutSlip = 2;

// An invoice whose payment kind asks for the payment slip.
bool PaidBySlip(const DocumentRecord& doc) {
  int kind = doc.BEZAHLTU;
  if (kind == 77) kind = int(LeadingInteger(Stored().defaultPaymentMethod));
  return doc.DOCTYPE == kInvoice && kind == 0 && doc.STORNO == 0;
}

// Whether the current document is a slip invoice (a credit note has nothing to pay in).
bool WantsSlip(const DocumentRecord& current) {
  DocumentRecord shown = current;
  shown.RecalcTotals();
  return PaidBySlip(shown) && shown.total >= 0;
}

// The current document's pages as the preview shows and prints them.
class DocumentPreviewPages final : public PreviewPageSource {
 public:
  DocumentPreviewPages(PrintCommands& commands, const DocumentRecord& current,
                       const EditedDocument& document, DocumentOutput& output)
      : m_commands(commands), m_current(current), m_document(document), m_output(output) {}
  // The preview shows the pages printing gives: the slip only where it goes on paper.
  int CountPages() override {
    return SlipOnPaper() ? m_commands.CountPreviewPages() : m_commands.CountPrintedPreviewPages();
  }
  bool DrawPage(PageDevice& dc, int page) override {
    return SlipOnPaper() ? m_commands.RenderPreviewPage(dc, page, m_output) : DrawPrintedPage(dc, page);
  }
  // A payment slip on paper must carry the number the payment is booked to: a slip invoice the
  // editor shows as stored prints as the stored one, with its slip page on the forms printer;
  // anything else prints without a slip.
  StoredPrint PrintAsStored() override {
    if (!SlipOnPaper()) return StoredPrint::NotStored;
    return m_output.OutputStoredWithSlip(m_document.UnchangedStoredId()) ? StoredPrint::Printed
                                                                         : StoredPrint::NotPrinted;
  }
  std::string Note() override {
    if (SlipOnPaper() || !WantsSlip(m_current)) return {};
    return "ohne Zahlschein: er trägt die Dokumentnummer und kommt erst nach dem Speichern";
  }
  int CountPrintedPages() override { return m_commands.CountPrintedPreviewPages(); }
  bool DrawPrintedPage(PageDevice& dc, int page) override {
    return PreviewOpen() && m_output.OutputPrintedPage(dc, page);
  }
  // The record the preview builds from the editor may have no number (number 0).
  std::string DocumentName() override {
    const DocumentRecord& doc = m_current;
    if (doc.DOCNR > 0) return OutputDocumentName(doc.DOCTYPE, doc.DOCNR);
    return Config().PDFDATEIPRAEFIX + GetDocumentTypeName(doc.DOCTYPE) + " Druckvorschau";
  }

 private:
  bool SlipOnPaper() { return m_document.UnchangedStoredId() > 0 && WantsSlip(m_current); }
  PrintCommands& m_commands;
  const DocumentRecord& m_current;
  const EditedDocument& m_document;
  DocumentOutput& m_output;
};

}  // namespace

bool ProgramDocumentOutput::Output(int mode, PageDevice* previewDc, int page) {
  if (previewDc) return m_output.OutputPreviewPage(*previewDc, page);
  m_output.OutputSelectedInMode(mode);
  return false;
}

bool ProgramDocumentOutput::OutputPrintedPage(PageDevice& dc, int page) {
  return m_output.OutputPreviewPage(dc, page, false);
}

bool ProgramDocumentOutput::OutputStoredWithSlip(int id) {
  const OutputResult result = m_output.OutputStoredWithSlip(id);
  // A job that waits on a stopped printer has not gone out: the preview stays open.
  return result.started && result.pagesDrawn > 0 && result.ended && result.waitingOn.empty();
}

std::span<const PartCommand<PrintCommands>> PrintCommands::Commands() {
  using C = PrintCommands;
  static const PartCommand<C> commands[] = {
      {cmd::PrinterSettings, &C::OnPrinterSettings},
      {cmd::ReloadPrinterSettings, &C::OnReloadPrinterSettings},
      {idc::PreviewButton, &C::OnPreviewButton},
      {cmd::PrintMessageText, &C::OnPrintMessageText},
      {cmd::PrintPaidInvoiceOverview, &C::OnPrintPaidInvoiceOverview},
      {cmd::PrintInvoiceList, &C::OnPrintInvoiceList},
      {cmd::SaveInvoiceListCsv, &C::SaveInvoiceListCsv},
      {cmd::PrintAddressLabel, &C::OnPrintAddressLabel},
  };
  return commands;
}

bool PreviewOpen() {
  CViewPrintPreview* preview = CurrentPrintPreview();
  return preview && preview->IsOpen();
}

void PrintCommands::PrintInvoiceOverview(bool paidOnly) {
  // The lists take every document type of the period.
  m_commands.RunCommand(cmd::ShowAllDocumentTypes);
  const EndedJob printed =
      PrintInvoiceList(State().printer1Name, paidOnly, m_overviewList.CollectInvoices());
  ShowFailure(printed.outcome);
  // A list held by a stopped queue has not been printed yet.
  if (!printed.waitingOn.empty())
    m_status.Show(JobWaitsMessage("Rechnungsliste", printed.waitingOn), 0);
}

// The invoice table's lines as BuildInvoiceList makes them; empty (after its message) without
// invoices.
std::vector<std::string> PrintCommands::InvoiceTable() {
  std::vector<std::string> lines;
  if (BuildInvoiceList(false, false, lines, true, m_overviewList.CollectInvoices()) == 0) {
    ShowMessage("Es sind keine Rechnungen in diesem Zeitraum gespeichert!");
    return {};
  }
  return lines;
}

void PrintCommands::OnPrinterSettings() {
  CDruckKonfig printers(m_controls.Window(), MultiUserOperation());
  printers.exec();
  if (printers.ResetDone()) m_end.CloseWithoutAsking();
}

void PrintCommands::OnReloadPrinterSettings() { ShowMessages(LoadPrinterSettings(m_printers)); }

int PrintCommands::CountPages(bool withSlip) {
  const DocumentRecord& doc = m_current;
  const int type = doc.DOCTYPE;
  int first = 0, end = 0;
  int pages = 0;
  const PageRules rules = MakePageRules(Config(), Layout(), State().duplexPrinting);
  if (type == kSms || type == kEmail || type == kLetter) {
    pages = PaginateText(rules, 1, first, end, 0, Config().ERLAGSCHEINTYPE, doc.NUM1, type, 0,
                         doc.text.text);
  } else {
    // The slip is previewed on an A4 invoice paid by payment slip, as the pages are drawn.
    const bool slip = withSlip && PaidBySlip(doc) && Config().ERLAGSCHEINTYPE == 1;
    pages = PaginateText(rules, 1, first, end, slip ? 1 : 0, Config().ERLAGSCHEINTYPE, doc.NUM1,
                         type, int(doc.lines.size()), std::string());
  }
  return std::max(pages, 1);
}

int PrintCommands::CountPreviewPages() { return CountPages(true); }

int PrintCommands::CountPrintedPreviewPages() { return CountPages(false); }

bool PrintCommands::RenderPreviewPage(PageDevice& dc, int page, DocumentOutput& output) {
  if (!PreviewOpen()) return false;
  return output.Output(kOutputModePreview, &dc, page);
}

bool PrintCommands::OpenDocumentPreview(DocumentOutput& output) {
  return OpenPrintPreview(m_controls.Window(), std::make_unique<DocumentPreviewPages>(
                                                   *this, m_current, m_document, output));
}

void PrintCommands::OnPreviewButton() {
  m_exchange.Take();
  std::vector<std::string> lines = SplitLines(m_document.MessageText());
  std::string text = JoinEditLines(lines);
  const bool html =
      text.find("<html>") != std::string::npos || text.find("<HTML>") != std::string::npos;
  m_commands.RunCommand(m_document.Type() == kEmail && html ? cmd::HtmlMailPreview
                                                            : cmd::PrintPreview);
}

void PrintCommands::PrintMessageText(DocumentOutput& output) {
  if (m_document.Type() != kEmail && m_document.Type() != kSms) {
    ShowMessage("Über diesen Menüpunkt können nur E-Mail oder SMS Nachrichten gedruckt werden!");
    return;
  }
  output.Output(kOutputModeWithoutSlip, nullptr, 0);
}

std::vector<std::string> PrintCommands::InvoiceListReportLines() {
  const std::vector<std::string> lines = InvoiceTable();
  if (lines.empty()) return {};
  std::vector<std::string> report = InvoiceListCsvLines(lines, false);
  ChangeToDataFolder();
  return report;
}

void PrintCommands::SaveInvoiceListCsv() {
  const std::vector<std::string> lines = InvoiceTable();
  if (lines.empty()) return;
  std::string path = CurrentFileDialogs().AskInvoiceListCsvFile(m_controls.Window());
  if (path.empty()) return;
  if (path.size() <= 3) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  // A file that cannot be written has been named by the writer's append.
  static_cast<void>(WriteInvoiceListCsv(path, InvoiceListCsvLines(lines, true)));
  ChangeToDataFolder();
}

void PrintCommands::OnPrintPaidInvoiceOverview() { PrintInvoiceOverview(true); }

void PrintCommands::OnPrintInvoiceList() { PrintInvoiceOverview(false); }

void PrintCommands::OnPrintAddressLabel() {
  m_exchange.Take();
  // The recipient lines as the save and the preview read them.
  const DocumentHeaderValues v =
      EditorValues(m_document, m_recipient.CountryCode(), m_grid.Totals()).record;
  AddressLabelFields fields;
  fields.name1 = v.NAME1;
  fields.name2 = v.NAME2;
  fields.name3 = v.NAME3;
  fields.street = v.STRASSE;
  fields.postcode = v.PLZ;
  fields.town = v.ORT;
  // The chosen entry's text, or what was typed over it: the same text the country code is read
  // from.
  fields.countryText =
      m_controls.ControlAs<QComboBox>(idc::CountryCombo)->currentText().toStdString();
  fields.phoneCode = v.LAND;
  const EndedJob printed =
      PrintAddressLabelJob(State().printer3Name, Config().ABSTEXTZEILE, AddressLabelText(fields));
  ShowFailure(printed.outcome);
  if (!printed.waitingOn.empty())
    m_status.Show(JobWaitsMessage("Adressettikette", printed.waitingOn), 0);
  else if (printed.Ok())
    m_status.Show("Adressettikette wurde gedruckt", 0);
}

}  // namespace kalvo
