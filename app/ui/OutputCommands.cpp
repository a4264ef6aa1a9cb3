#include <utility>
#include "app/ui/CommandRegistration.h"

#include "app/ui/AutomationHooks.h"
#include "app/ui/OutputCommands.h"

#include <QTextEdit>
#include <cstdio>
#include <string>

#include "documents/DocumentRecord.h"
#include "documents/Placeholders.h"
#include "documents/SideTexts.h"
#include "documents/store/BatchSelection.h"
#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentHooks.h"
#include "app/ui/DocumentLoad.h"
#include "app/ui/MailCommands.h"
#include "app/ui/OverviewList.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/SmsCommands.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"
#include "printing/CPrinterSettings.h"
#include "printing/CurrentPrinter.h"
#include "printing/PdfComponent.h"
#include "printing/PrinterRoles.h"
#include "output/InvoiceSet.h"
#include "output/LetterService.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/PdfMail.h"

namespace kalvo {
namespace {

// Whether every output the last print button command asked for completed: the unattended runs
// ask.
bool g_printButtonCompleted = false;

std::string Format(const char* format, int n) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

int& SelectedDocId() { return DocumentStoreDb().m_nSelectedDocId; }

// Keeps the selected document and the editor's type of a batch and puts them back.
struct SelectionKeeper {
  explicit SelectionKeeper(CKentoDlg& dlg) : dlg_(dlg), id_(SelectedDocId()), type_(dlg.DocumentType) {}
  ~SelectionKeeper() {
    SelectedDocId() = id_;
    dlg_.DocumentType = type_;
  }
  CKentoDlg& dlg_;
  int id_;
  int type_;
};

// One output-mode command: the whole document in that mode.
void OutputInMode(int mode) {
  OutputModeScope scope(mode);
  OutputDocument(SelectedDocumentRequest(mode));
}

std::string Expanded(std::string text) {
  ExpandPlaceholders(0, text);
  return text;
}

// SMS and e-mail documents are sent again from the editor: the stored text goes into the
// message control and, expanded, into what is sent.
bool LoadTextDocumentIntoEditor(CKentoDlg& dlg, int dispatch) {
  if (DocumentHooks().loadDocument(SelectedDocId(), 0, nullptr) <= 0) {
    ShowMessage("Es wurde kein Dokument selektiert oder gelesen!");
    return false;
  }
  DocumentRecord& doc = CurrentDocument();
  doc.RecalcTotals();
  ReadDocumentSideText(doc.DOCTYPE, doc.ID, 0);
  const std::string text = SideText();
  dlg.MessageEditor()->setPlainText(QString::fromStdString(text));
  if (dispatch == 3) {
    MailDocumentTexts().MessageText = Expanded(text);
    MailDocumentTexts().ExpandedSubject = Expanded(doc.AMERKUNG);
    dlg.m_strEmail = doc.EMAIL;
    dlg.m_strSubject = doc.AMERKUNG;
  } else {
    MailDocumentTexts().MessageText = Expanded(text);
    dlg.m_strMobile = doc.HANDY;
  }
  dlg.UpdateData(false);
  State().LastAssignedDocumentNumber = doc.DOCNR;
  doc.VERSAND = dispatch;
  doc.AUSGABE = 0;
  return true;
}

void HandToLetterService(CKentoDlg& dlg) { OnSendToLetterService(dlg); }

}  // namespace

void InstallOutputHooks() {
  OutputSteps& out = OutputHooks();
  out.loadDocument = [](int id) { return DocumentHooks().loadDocument(id, 0, nullptr); };
  out.printDialog = [](const PrinterSettingsBlocks& blocks) {
    return RunPrintDialog(blocks, MainDialog);
  };
  out.loadDocumentForOutput = [](int id) {
    if (MainDialog) DocumentHooks().loadDocumentForOutput(*MainDialog, id);
  };
  out.showStatus = [](const std::string& text, long docNr) {
    if (MainDialog)
      MainDialog->ShowStatus(text, docNr);
    else
      LogToEventLog(docNr, text);
  };
  PdfMailHooks().multiUser = [] { return MultiUserOperation(); };
  PrintCommandHooks().outputDocument = [](CKentoDlg&, PageDevice* dc, int page) {
    OutputRequest request = SelectedDocumentRequest(Layout().OutputMode);
    request.previewDc = dc;
    request.page = page;
    OutputDocument(request);
  };
  DocumentHooks().printToPdf = OnPrintToPdf;
  DocumentHooks().takeWrittenPdfFileName = [] { return std::exchange(PdfFileName(), std::string()); };
  AutomationHooks().outputCompleted = [] { return g_printButtonCompleted; };
  MailCommandHooks().copies.sendCopy = [](int id, int type) {
    FlagScope copy(CopyOutput(), 1);
    OutputRequest request = SelectedDocumentRequest(kModePdf);
    request.documentId = id;
    (void)type;
    return PrintPdfAndMail(request) != MailOutcome::NotSent;
  };
}

void OnPrintInvoiceWithSlip(CKentoDlg&) { OutputInMode(kModeWithSlip); }
void OnPrintInvoiceWithoutSlip(CKentoDlg&) { OutputInMode(kModeWithoutSlip); }
void OnPrintWithDialog(CKentoDlg&) { OutputInMode(kModePrintDialog); }

void OnFilePrint(CKentoDlg& dlg) {
  // The application's printer follows the system default by itself until one is selected, so
  // there is nothing to refresh before the dialog.
  OnPrintWithDialog(dlg);
}

void OnPrintToPdf(CKentoDlg&) {
  PdfShowOptionPreset() = 1;
  OutputInMode(kModePdf);
  PdfShowOptionPreset() = 0;
}

void OnPrintPdfAndShow(CKentoDlg& dlg) {
  PdfComponent* pdf = ThePdfComponent();
  if (pdf) pdf->SetOpenAfterWrite(1);
  OnPrintToPdf(dlg);
  if (pdf) pdf->SetOpenAfterWrite(0);
}

void OnPrintPaymentSlip(CKentoDlg&) { OutputInMode(kModeSlipOnly); }
void OnPrintViaFax(CKentoDlg&) { OutputInMode(kModeFax); }

void OnPrintDocument(CKentoDlg& dlg) {
  switch (dlg.DocumentType) {
    case kSms:
      if (Config().SMSSERVICE == 0 && Options().MailJobServerMode == 0) {
        ShowMessage("Sie haben keinen SMS-Serviceanbieter konfiguriert!");
        return;
      }
      if (LoadTextDocumentIntoEditor(dlg, 4)) SendSmsDocument(dlg);
      return;
    case kEmail:
      if (LoadTextDocumentIntoEditor(dlg, 3)) SendMailDocument(dlg);
      return;
    default:
      break;
  }
  if (SelectedDispatch() == kDispatchEmail) {
    OnPrintPdfAndMail(dlg);
    return;
  }
  if (SelectedDispatch() == kDispatchLetterService) {
    HandToLetterService(dlg);
    return;
  }
  OutputResult result;
  {
    OutputModeScope scope(kModeByDocument);
    result = OutputDocument(SelectedDocumentRequest(kModeByDocument));
  }
  if (result.toLetterService) HandToLetterService(dlg);
}

void OnPrintButton(CKentoDlg& dlg) {
  // What really happened counts, not the output mark: the store marks a PDF only for a
  // recipient with an e-mail address, and a mailed e-mail document is marked elsewhere.
  OutputOutcomes() = OutputTally();
  if (dlg.DocumentType == kInvoice)
    OnPrintDocumentSet(dlg);
  else
    OnPrintDocument(dlg);
  g_printButtonCompleted = OutputOutcomes().AllCompleted();
}

void OutputByMode(CKentoDlg& dlg, int code, int count) {
  bool repeated = false;
  for (const InvoiceSetToken& t : kInvoiceSetTokens)
    if (t.code == code) repeated = t.repeated;
  const int times = repeated ? count : 1;
  for (int i = 0; i < times; ++i) {
    switch (code) {
      case kSetAutoPrint: OnPrintDocument(dlg); break;
      case kSetWithoutSlip: OnPrintInvoiceWithoutSlip(dlg); break;
      case kSetWithSlip: OnPrintInvoiceWithSlip(dlg); break;
      case kSetPdf: OnPrintToPdf(dlg); break;
      case kSetPdfAndMail: OnPrintPdfAndMail(dlg); break;
      case kSetLetterService: OnSendToLetterService(dlg); break;
      case kSetSlipOnly: OnPrintPaymentSlip(dlg); break;
      case kSetFax: OnPrintViaFax(dlg); break;
      default: break;
    }
  }
}

void OnPrintDocumentSet(CKentoDlg& dlg) {
  // The runs come expanded by their counts, one call each.
  RunInvoiceSet(Stored().InvoiceSetTokens, [&dlg](int code) { OutputByMode(dlg, code, 1); });
}

void OnPrintPdfAndMail(CKentoDlg&) { PrintPdfAndMail(SelectedDocumentRequest(kModePdf)); }

void OnSendDocumentCopy(CKentoDlg&) {
  FlagScope copy(CopyOutput(), 1);
  PrintPdfAndMail(SelectedDocumentRequest(kModePdf));
}

void OnSendToLetterService(CKentoDlg&) { SendToLetterService(SelectedDocumentRequest(kModePdf)); }

void OnPrintPreview(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  if (dlg.DocumentType != kManualDunning && LeadingInteger(dlg.m_strPaymentTerm) > 730) {
    dlg.m_strPaymentTerm.assign(1, '0');  // (a literal trips a false GCC 12 warning)
    dlg.UpdateData(false);
  }
  BuildDocumentRecord(dlg);
  if (IsCorrespondenceType(dlg.DocumentType))
    dlg.MessageEditor()->setFocus();
  OpenDocumentPreview(dlg);
}

void PrintOverviewDocument(CKentoDlg& dlg) {
  const SelectionListsRecord lists = SelectionLists();
  for (size_t i = 0; i < lists.m_arrB.size(); ++i) {
    SelectedDocId() = int(lists.m_arrB[i]);
    dlg.DocumentType = i < lists.m_arrC.size() ? int(lists.m_arrC[i]) : kInvoice;
    SelectedDispatch() = i < lists.m_arrA.size() && lists.m_arrA[i] == 3 ? 3 : 0;
    OnPrintButton(dlg);
  }
}

void OnPrintSelectedDocuments(CKentoDlg& dlg) {
  std::vector<OverviewSelection> rows = SelectedOverviewDocuments(dlg);
  if (rows.empty()) return;
  const std::string question =
      rows.size() == 1
          ? std::string("Sollen wirklich das selektierte Dokument gedruckt bzw. versendet werden?")
          : Format("Sollen wirklich alle %d selektierten Dokumente gedruckt bzw. versendet werden?",
                   int(rows.size()));
  if (ShowMessage(question, MessageButtons::YesNo) != DialogResult::Yes) return;
  SelectionKeeper keep(dlg);
  SelectionListsRecord& lists = SelectionLists();
  lists.RemoveAll();
  for (const OverviewSelection& row : rows) {
    if (row.id <= 0) continue;
    lists.m_arrB.push_back(unsigned(row.id));
    lists.m_arrA.push_back(unsigned(row.dispatch));
    lists.m_arrC.push_back(unsigned(row.type));
  }
  PrintOverviewDocument(dlg);
  SelectionLists().RemoveAll();
}

void OnPrintAllUnprinted(CKentoDlg& dlg) {
  SelectionKeeper keep(dlg);
  const int count = QueueUnsentDocuments();
  if (count == 0) {
    dlg.ShowStatus("Derzeit stehen keine ungedruckte oder unversendete Dokumente zur Bearbeitung");
    return;
  }
  if (ShowMessage(Format("Wollen Sie wirklich alle %d Dokumente drucken oder versenden?", count),
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  PrintOverviewDocument(dlg);
  RefillOverview(dlg);
  dlg.ShowStatus(Format("%d Dokument(e) wurden gedruckt oder versendet.", count));
}

void RegisterOutputCommands() {
  using Handler = void (*)(CKentoDlg&);
  const std::pair<int, Handler> commands[] = {
      {kCmdPrintInvoiceWithSlip, OnPrintInvoiceWithSlip},
      {kCmdPrintInvoiceWithoutSlip, OnPrintInvoiceWithoutSlip},
      {kCmdPrintWithDialog, OnPrintWithDialog},
      {kCmdFilePrint, OnFilePrint},
      {kCmdPrintToPdf, OnPrintToPdf},
      {kCmdPrintPdfAndShow, OnPrintPdfAndShow},
      {kCmdPdfButton, OnPrintPdfAndShow},
      {kCmdPrintPaymentSlip, OnPrintPaymentSlip},
      {kCmdPrintViaFax, OnPrintViaFax},
      {kCmdPrintDocument, OnPrintDocument},
      {kCmdPrintButton, OnPrintButton},
      {kCmdPrintDocumentSet, OnPrintDocumentSet},
      {kCmdPrintPdfAndMail, OnPrintPdfAndMail},
      {kCmdSendDocumentCopy, OnSendDocumentCopy},
      {kCmdPrintSelectedDocuments, OnPrintSelectedDocuments},
      {kCmdPrintAllUnprinted, OnPrintAllUnprinted},
      {kCmdSendToLetterService, OnSendToLetterService},
      {kCmdPrintPreview, OnPrintPreview},
  };
  for (auto [id, handler] : commands) CKentoDlg::RegisterCommand(id, handler);
  InstallOutputHooks();
}

}  // namespace kalvo
