#include "app/ui/PrintCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QComboBox>
#include <QTextEdit>
#include <cstdio>

#include "documents/DocumentRecord.h"
#include "documents/SideTexts.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/EditorValues.h"
#include "app/ui/EditorWork.h"
#include "app/ui/MailCommands.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/OverviewList.h"
#include "core/EditLines.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Pagination.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "documents/store/OverviewFilters.h"
#include "platform/Decimal.h"
#include "messaging/WorkstationIdentity.h"
#include "output/OutputDocument.h"
#include "platform/Files.h"
#include "printing/AddressLabel.h"
#include "printing/PrinterRoles.h"
#include "printing/ui/CDruckKonfig.h"
#include "printing/ui/CViewPrintPreview.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

constexpr int kOutputModePreview = 5;
constexpr int kOutputModeWithoutSlip = 2;

std::string PrinterNotOpened(const std::string& name, int role) {
  return PrinterNotOpenedMessage(name, role);
}

void PrintInvoiceOverview(CKentoDlg& dlg, bool paidOnly) {
  // The lists take every document type of the period.
  dlg.OnCommand(cmd::ShowAllDocumentTypes);
  const std::string& printer = State().Printer1Name;
  if (!PrintInvoiceList(printer, paidOnly, CollectOverviewInvoices(dlg)))
    ShowMessage(PrinterNotOpened(printer, 1));
}

// An invoice whose payment kind asks for the payment slip.
bool PaidBySlip(const DocumentRecord& doc) {
  int kind = doc.BEZAHLTU;
  if (kind == 77) kind = int(LeadingInteger(Stored().DefaultPaymentMethod));
  return doc.DOCTYPE == kInvoice && kind == 0 && doc.STORNO == 0;
}

// The current document's pages as the preview shows and prints them.
class DocumentPreviewPages final : public PreviewPageSource {
 public:
  DocumentPreviewPages(CKentoDlg& dlg, DocumentOutput& output) : dlg_(dlg), output_(output) {}
  int CountPages() override { return CountPreviewPages(dlg_); }
  bool DrawPage(PageDevice& dc, int page) override {
    return RenderPreviewPage(dlg_, dc, page, output_);
  }
  // A payment slip on paper must carry the number the payment is booked to: a slip invoice the
  // editor shows as stored prints as the stored one, with its slip page on the forms printer;
  // anything else prints without a slip.
  StoredPrint PrintAsStored() override {
    const int id = EditorStoredDocumentId(dlg_);
    DocumentRecord shown = dlg_.CurrentDocument();
    shown.RecalcTotals();
    // A credit note has nothing to pay in.
    if (id <= 0 || !PaidBySlip(shown) || shown.Total < 0) return StoredPrint::NotStored;
    return output_.OutputStoredWithSlip(dlg_, id) ? StoredPrint::Printed : StoredPrint::NotPrinted;
  }
  int CountPrintedPages() override { return CountPrintedPreviewPages(dlg_); }
  bool DrawPrintedPage(PageDevice& dc, int page) override {
    return PreviewOpen() && output_.OutputPrintedPage(dlg_, dc, page);
  }
  // The record the preview builds from the editor may have no number (number 0).
  std::string DocumentName() override {
    const DocumentRecord& doc = dlg_.CurrentDocument();
    if (doc.DOCNR > 0) return OutputDocumentName(doc.DOCTYPE, doc.DOCNR);
    return Config().PDFDATEIPRAEFIX + GetDocumentTypeName(doc.DOCTYPE) + " Druckvorschau";
  }

 private:
  CKentoDlg& dlg_;
  DocumentOutput& output_;
};

// The invoice table's lines as BuildInvoiceList makes them; empty (after its message) without
// invoices.
std::vector<std::string> InvoiceTable(CKentoDlg& dlg) {
  std::vector<std::string> lines;
  if (BuildInvoiceList(false, false, lines, true, CollectOverviewInvoices(dlg)) == 0) {
    ShowMessage("Es sind keine Rechnungen in diesem Zeitraum gespeichert!");
    return {};
  }
  return lines;
}

}  // namespace

bool ProgramDocumentOutput::Output(CKentoDlg& dlg, int mode, PageDevice* previewDc, int page) {
  if (previewDc) return OutputPreviewPage(dlg, *previewDc, page);
  OutputSelectedInMode(dlg, mode);
  return false;
}

bool ProgramDocumentOutput::OutputPrintedPage(CKentoDlg& dlg, PageDevice& dc, int page) {
  return OutputPreviewPage(dlg, dc, page, false);
}

bool ProgramDocumentOutput::OutputStoredWithSlip(CKentoDlg& dlg, int id) {
  const OutputResult result = kalvo::OutputStoredWithSlip(dlg, id);
  return result.started && result.pagesDrawn > 0 && result.ended;
}

void RegisterPrintCommands() {
  using Handler = void (*)(CKentoDlg&);
  const std::pair<int, Handler> commands[] = {
      {cmd::PrinterSettings, OnPrinterSettings},
      {cmd::ReloadPrinterSettings, OnReloadPrinterSettings},
      {idc::PreviewButton, OnPreviewButton},
      {cmd::PrintMessageText, OnPrintMessageText},
      {cmd::PrintPaidInvoiceOverview, OnPrintPaidInvoiceOverview},
      {cmd::PrintInvoiceList, OnPrintInvoiceList},
      {cmd::SaveInvoiceListCsv, SaveInvoiceListCsv},
      {cmd::PrintAddressLabel, OnPrintAddressLabel},
  };
  for (auto [id, handler] : commands) CKentoDlg::RegisterCommand(id, handler);
}

// The switch the program start decided from kalvo.NE in its start folder, which need not be the
// shared data folder.
bool MultiUserOperation() { return Net().MultiUserOn; }

void OnPrinterSettings(CKentoDlg& dlg) {
  CDruckKonfig printers(&dlg, MultiUserOperation());
  printers.exec();
  if (printers.ResetDone()) dlg.CloseWithoutAsking = true;
}

void OnReloadPrinterSettings(CKentoDlg& dlg) { LoadPrinterSettings(dlg.RolePrinters); }

namespace {

int CountPages(CKentoDlg& dlg, bool withSlip) {
  const DocumentRecord& doc = dlg.CurrentDocument();
  const int type = doc.DOCTYPE;
  int first = 0, end = 0;
  int pages = 0;
  const PageRules rules = MakePageRules(Config(), Layout(), State().DuplexPrinting);
  if (type == kSms || type == kEmail || type == kLetter) {
    pages = PaginateText(rules, 1, first, end, 0, Config().ERLAGSCHEINTYPE, doc.NUM1, type, 0,
                         doc.Text.text);
  } else {
    // The slip is previewed on an A4 invoice paid by payment slip, as the pages are drawn.
    const bool slip = withSlip && PaidBySlip(doc) && Config().ERLAGSCHEINTYPE == 1;
    pages = PaginateText(rules, 1, first, end, slip ? 1 : 0, Config().ERLAGSCHEINTYPE, doc.NUM1,
                         type, int(doc.Lines.size()), std::string());
  }
  return std::max(pages, 1);
}

}  // namespace

int CountPreviewPages(CKentoDlg& dlg) { return CountPages(dlg, true); }

int CountPrintedPreviewPages(CKentoDlg& dlg) { return CountPages(dlg, false); }

bool RenderPreviewPage(CKentoDlg& dlg, PageDevice& dc, int page, DocumentOutput& output) {
  if (!PreviewOpen()) return false;
  return output.Output(dlg, kOutputModePreview, &dc, page);
}

bool OpenDocumentPreview(CKentoDlg& dlg, DocumentOutput& output) {
  return OpenPrintPreview(&dlg, std::make_unique<DocumentPreviewPages>(dlg, output));
}

bool OpenDocumentPreview(CKentoDlg& dlg) {
  // Holds nothing of its own, so one serves every preview.
  static ProgramDocumentOutput output;
  return OpenDocumentPreview(dlg, output);
}

bool PreviewOpen() {
  CViewPrintPreview* preview = CurrentPrintPreview();
  return preview && preview->IsOpen();
}

void OnPreviewButton(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  std::vector<std::string> lines = SplitLines(dlg.MessageEditor()->toPlainText().toStdString());
  std::string text = JoinEditLines(lines);
  const bool html =
      text.find("<html>") != std::string::npos || text.find("<HTML>") != std::string::npos;
  dlg.OnCommand(dlg.DocumentType == kEmail && html ? cmd::HtmlMailPreview : cmd::PrintPreview);
}

void PrintMessageText(CKentoDlg& dlg, DocumentOutput& output) {
  if (dlg.DocumentType != kEmail && dlg.DocumentType != kSms) {
    ShowMessage("Über diesen Menüpunkt können nur E-Mail oder SMS Nachrichten gedruckt werden!");
    return;
  }
  output.Output(dlg, kOutputModeWithoutSlip, nullptr, 0);
}

void OnPrintMessageText(CKentoDlg& dlg) {
  ProgramDocumentOutput output;
  PrintMessageText(dlg, output);
}

std::vector<std::string> InvoiceListReportLines(CKentoDlg& dlg) {
  const std::vector<std::string> lines = InvoiceTable(dlg);
  if (lines.empty()) return {};
  std::vector<std::string> report = InvoiceListCsvLines(lines, false);
  ChangeToDataFolder();
  return report;
}

void SaveInvoiceListCsv(CKentoDlg& dlg) {
  const std::vector<std::string> lines = InvoiceTable(dlg);
  if (lines.empty()) return;
  std::string path = CurrentFileDialogs().AskInvoiceListCsvFile(&dlg);
  if (path.empty()) return;
  if (path.size() <= 3) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  WriteInvoiceListCsv(path, InvoiceListCsvLines(lines, true));
  ChangeToDataFolder();
}

void OnPrintPaidInvoiceOverview(CKentoDlg& dlg) { PrintInvoiceOverview(dlg, true); }

void OnPrintInvoiceList(CKentoDlg& dlg) { PrintInvoiceOverview(dlg, false); }

void OnPrintAddressLabel(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  // The recipient lines as the save and the preview read them.
  const DocumentHeaderValues v = EditorValues(dlg).record;
  AddressLabelFields fields;
  fields.name1 = v.NAME1;
  fields.name2 = v.NAME2;
  fields.name3 = v.NAME3;
  fields.street = v.STRASSE;
  fields.postcode = v.PLZ;
  fields.town = v.ORT;
  // The chosen entry's text, or what was typed over it: the same text the country code is read
  // from.
  fields.countryText = dlg.CountryCombo()->currentText().toStdString();
  fields.phoneCode = v.LAND;
  const std::string& printer = State().Printer3Name;
  const LabelJob job =
      PrintAddressLabelJob(printer, Config().ABSTEXTZEILE, AddressLabelText(fields));
  if (job == LabelJob::NoPrinter) ShowMessage(PrinterNotOpened(printer, 3));
  if (job == LabelJob::Printed) dlg.ShowStatus("Adressettikette wurde gedruckt");
}

}  // namespace kalvo
