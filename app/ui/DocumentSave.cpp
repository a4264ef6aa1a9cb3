#include "app/ui/AutomationHooks.h"
#include "app/ui/CommandRegistration.h"
#include "app/editor/DocumentTemplate.h"
#include "app/ui/DocumentSave.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/EditorTotals.h"
#include "documents/SideTexts.h"
#include "documents/SaveChecks.h"
#include "documents/SaveHeader.h"
#include "documents/SaveState.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentNumbering.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentHooks.h"
#include "app/ui/DocumentLoad.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorHooks.h"
#include "app/ui/EditorWork.h"
#include "app/ui/EditorValues.h"
#include "app/ui/OverviewList.h"
#include "app/ui/SelectionListRows.h"
#include "core/DateHelpers.h"
#include "core/EditLines.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/log/EventLog.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
void RegisterDocumentSave() {
  CKentoDlg::RegisterCommand(kCmdSaveDocument, OnOK);
  CKentoDlg::RegisterCommand(kCmdSaveDocumentButton, OnOK);
  CKentoDlg::RegisterCommand(kCmdSaveChanges, OnSaveChanges);
  AutomationHooks().lastSavedDocumentId = [] { return SaveState().LastSavedId; };
}

namespace {

std::vector<std::string> MessageLines(CKentoDlg& dlg) {
  std::vector<std::string> lines;
  for (const QString& l : dlg.MessageEditor()->toPlainText().split('\n')) lines.push_back(l.toStdString());
  return lines;
}

// The VAT total the totals routine shows for the grid as it stands.
double GridVatTotal(CKentoDlg& dlg) {
  QTableWidget* grid = dlg.ItemGrid();
  std::vector<GridRowTexts> rows(size_t(grid->rowCount()));
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c = 0; c < 8; ++c) rows[size_t(r)][size_t(c)] = dlg.GridText(r, c);
  EditorLayoutValues layout = EditorHooks().layoutValues();
  EditorConditions conditions;
  conditions.documentType = dlg.DocumentType;
  conditions.discountPercent = dlg.m_strDiscountPercent;
  conditions.skontoPercent = dlg.m_strSkontoPercent;
  conditions.grossMode = DocValues().GrossMode != 0;
  conditions.itemRowLines = dlg.m_nItemRowLines;
  conditions.paymentMethod = dlg.m_nPaymentMethod;
  conditions.duplexPrinting = layout.duplexPrinting;
  conditions.dunningFees = layout.dunningFees;
  return CalculateEditorTotals(rows, conditions).shownTax;
}

// Columns 1 to 7 of every grid row; a dunning letter's invoice date as its YYYYMMDD number.
std::vector<std::string> CollectItemRows(CKentoDlg& dlg) {
  std::vector<std::string> texts;
  const bool dunning = IsDunningLetterType(dlg.DocumentType);
  for (int r = 0; r < dlg.ItemGrid()->rowCount(); ++r) {
    for (int c = 1; c <= 7; ++c) {
      std::string text = dlg.GridText(r, c);
      if (dunning && c == 1) text = std::to_string(ParseDateText(text));
      texts.push_back(text);
    }
  }
  return texts;
}

}  // namespace

void WriteBackupPdf(CKentoDlg& dlg) {
  if (Config().PDFSICHERUNGSPFAD.empty() || Options().UsePdfComponent == 0) return;
  // The backup copy is no output of the document: the writer records nothing while this is set.
  State().PdfBackupOutput = true;
  DocumentHooks().printToPdf(dlg);
  State().PdfBackupOutput = false;
  const std::string path = DocumentHooks().takeWrittenPdfFileName();
  if (path.empty() || GetMatchingFileSize(path) >= 50) return;
  const std::string text = "PDF-Dokument '" + path +
                           "' wurde nicht korrekt erstellt!\n\nWarscheinliche Ursache: Ihre "
                           "Logo-Datei ist mit 16 Farben gespeichert.\nBitte ändern Sie die "
                           "Farbtiefe auf 256 Farben.";
  LogToEventLog(0, text);
  ShowMessage(text);
}

void OnSaveChanges(CKentoDlg& dlg) {
  const int selected = DocumentStoreDb().m_nSelectedDocId;
  if (!LockDocument(selected)) return;
  if (ShowMessage("Wollen Sie wirklich dieses Dokument verändern?", MessageButtons::YesNo) ==
      DialogResult::Yes) {
    SaveState().ChangeMode = 1;
    OnOK(dlg);
    SaveState().ChangeMode = 0;
  }
  ReleaseDocumentLock();
}

void OnOK(CKentoDlg& dlg) {
  SaveStateRecord& save = SaveState();
  const bool changeMode = save.ChangeMode == 1;
  save.LastSavedId = 0;
  dlg.UpdateData(true);
  const int type = dlg.DocumentType;

  std::string term = ApplyPaymentTermRule(type, dlg.m_strPaymentTerm);
  if (term != dlg.m_strPaymentTerm) {
    dlg.m_strPaymentTerm = term;
    dlg.UpdateData(false);
    dlg.UpdateData(true);
  }
  dlg.m_strDiscountPercent = ReplaceAll(dlg.m_strDiscountPercent, ",", ".");
  dlg.m_strSkontoPercent = ReplaceAll(dlg.m_strSkontoPercent, ",", ".");

  const std::string messageText = JoinEditLines(MessageLines(dlg));
  if (type == kReceipt) {
    dlg.m_strSubject = ReplaceAll(dlg.m_strSubject, ",", ".");
    if (ReadTypedNumber(dlg.m_strSubject) == 0.0) {
      ShowMessage("Bitte geben Sie einen Quittungsbetrag ein!");
      dlg.Control(idc::Subject)->setFocus();
      return;
    }
    if (messageText.empty()) {
      ShowMessage("Bitte geben Sie einen Quittungstext (Nachricht) ein!");
      return;
    }
  }
  if (type == kReceipt || type == kManualDunning) {
    // The invoice loaded last is the one the receipt or reminder refers to.
    if (!changeMode) {
      const DocumentRecord& invoice = CurrentDocument();
      dlg.m_strPaymentTerm = std::to_string(invoice.DOCDATUM);
      dlg.m_strReference = "Re.: " + std::to_string(invoice.DOCNR);
    }
    // A manual dunning letter keeps its stage as a negative skonto.
    dlg.m_strSkontoPercent = std::to_string(-State().ManualDunningStage);
  }

  QTreeWidget* addresses = dlg.SelectionList();
  std::vector<QTreeWidgetItem*> marked;
  for (int i = 0; i < addresses->topLevelItemCount(); ++i)
    if (addresses->topLevelItem(i)->isSelected()) marked.push_back(addresses->topLevelItem(i));
  int remaining = 0;
  save.SingleSavePass = 1;
  if (!changeMode && marked.size() > 1) {
    save.SingleSavePass = 0;
    std::string question = "Wollen Sie wirklich für alle " + std::to_string(marked.size()) +
                           " selektierten Adressen dieses Dokument speichern?";
    if (ShowMessage(question, MessageButtons::YesNo) == DialogResult::Yes)
      remaining = int(marked.size());
  }
  TemplateState().SerialTemplateNumber =
      !changeMode && dlg.ItemGrid()->rowCount() == 0 && type == kInvoice ? 1 : 0;
  const bool templateMode = TemplateState().SerialTemplateNumber != 0;

  std::vector<std::string> itemTexts;
  int passes = 0;
  size_t nextMarked = 0;
  const int selectedId = DocumentStoreDb().m_nSelectedDocId;
  while (remaining > 0 || save.SingleSavePass != 0) {
    if (remaining > 0 && nextMarked < marked.size()) {
      dlg.TakeAddress(SelectionListItemRow(marked[nextMarked++]));
    }
    if (templateMode) {
      TemplateState().SerialTemplateNumber = int(dlg.CurrentAddressId + Config().ODBCKUNDENNRADDITION);
      DocumentHooks().openTemplate(dlg, TemplateState().SerialTemplateNumber);
      if (TemplateState().SerialTemplateNumber == -1) break;
      itemTexts.clear();
      dlg.UpdateData(true);
    }
    EditorSaveValues v = EditorValues(dlg);
    int today = 0, now = 0;
    GetNowDateTime(today, now);
    State().TodayDate = today;
    State().NowTime = now;
    v.time = now;
    v.documentDate = ParseDateText(dlg.m_strDate);
    v.paidDate = dlg.m_nPaymentMethod == 2 ? today : 0;
    if (!changeMode && v.documentDate != today) {
      v.documentDate = today;
      dlg.m_strDate = FormatDateText(today, 0);
      dlg.UpdateData(false);
    }
    if (passes == 0 || templateMode) {
      dlg.RemoveEmptyProductLines();
      itemTexts = CollectItemRows(dlg);
    }
    if (!HasSideText(type) && itemTexts.empty()) {
      ShowMessage("Es wurden keine Produkte zum Speichern angelegt!");
      TemplateState().SerialTemplateNumber = 0;
      break;
    }
    if (changeMode) {
      v.id = selectedId;
      int storedNumber = 0;
      if (QTreeWidgetItem* row = FindOverviewRow(dlg, selectedId)) {
        storedNumber = int(LeadingInteger(row->text(3).toStdString()));
        v.paidDate = ParseDateText(row->text(13).toStdString());
      }
      if (IsDocumentNumberCurrent(type, storedNumber) && type != kInvoice) {
        ShowMessage("Eine bestehende Rechnung kann nicht in einen anderen Dokumenttypen umgewandelt werden.!");
        break;
      }
      // A document that becomes an invoice joins the invoice sequence.
      v.docNr = type == kInvoice && !IsDocumentNumberCurrent(type, storedNumber) ? 0 : storedNumber;
    }
    v.vatTotal = GridVatTotal(dlg);
    DocumentHeaderValues header = BuildSaveHeader(v);
    DocumentSaveContext context = CurrentSaveContext();
    context.ChangeMode = changeMode;
    context.EditorDocumentDate = v.documentDate;
    context.CurrentProfileNumber = Options().ProfileIndex + 1;
    context.ItemRowLines = dlg.m_nItemRowLines;

    const std::vector<std::string> rows = HasNoItemRows(type) ? std::vector<std::string>() : itemTexts;
    if (std::optional<std::string> refused = CheckSaveValues(v, header, rows)) {
      LogToEventLog(0, *refused);
      ShowMessage(*refused);
      break;
    }

    State().LastAssignedDocumentNumber = 0;
    // The text file is written before the rows are committed and put in place after: a
    // document is never stored without it, and a text that cannot be written stores nothing.
    StagedSideText sideText;
    SaveCommitStep stageText;
    if (HasSideText(type))
      stageText = [&](int documentId) { return sideText.Stage(type, documentId, messageText); };
    const SavedDocument saved = SaveDocument(header, rows, context, stageText);
    const int id = saved.id;
    // The store has shown its error; nothing of this pass may be written under a key of 0.
    if (id == 0) break;
    if (saved.number != 0) State().LastAssignedDocumentNumber = saved.number;
    DocumentStoreDb().m_nSelectedDocId = id;
    if (HasSideText(type) && !sideText.Publish()) {
      // Rare (the rename beside a file just written): a new document goes again rather than
      // stay without its text.
      if (!changeMode) DeleteDocument(id, false);
      break;
    }
    save.LastSavedId = id;
    const int number = State().LastAssignedDocumentNumber != 0 ? State().LastAssignedDocumentNumber
                                                               : v.docNr;
    LogToEventLog(number, SavedLogText(type, v.name1, v.name2, v.name3));
    // The entry is on the disk before the saved document shows in the overview.
    SyncEventLog();

    if (!changeMode) {
      OverviewRowData row;
      row.source = 0;
      row.askEarlierDunning = 1;
      row.select = 1;
      row.row = 0;
      row.ID = id;
      row.DOCTYPE = type;
      row.BEZAM = type == kReceipt ? v.documentDate : v.paidDate;
      row.EBETRAG = type == kReceipt ? header.EBETRAG : StoredAmounts(header).first;
      row.KUNDENNR = header.KUNDENNR;
      row.DOCNR = number;
      row.NAME1 = v.name1, row.NAME2 = v.name2, row.NAME3 = v.name3;
      row.LAND = v.country;
      row.PLZ = v.postcode, row.ORT = v.town;
      row.DOCDATUM = today;
      row.BEZAHLTU = header.BEZAHLTU;
      row.VERSAND = header.VERSAND;
      row.remark = OverviewRemark(type, header.AMERKUNG, header.REFERENZ);
      row.HANDY = v.mobile, row.EMAIL = v.email;
      row.DOCZEIT = now;
      row.ZEICHEN1 = type == kInvoice ? v.vatTotal : 0.0;
      InsertOverviewRow(dlg, row);
    } else {
      LoadDocumentForOutput(dlg, selectedId);
    }
    dlg.Overview()->scrollToTop();
    if (IsElectronicMessageType(type)) dlg.ShowStatus("", number);
    if (header.VERSAND == 5 && Trim(v.fax).size() < 2)
      dlg.ShowStatus("Es wurde keine gültige Faxnummer gespeichert!", 0);
    WriteBackupPdf(dlg);

    ++passes;
    if (save.SingleSavePass == 1) save.SingleSavePass = 0;
    else --remaining;
  }
  save.SingleSavePass = 0;
  if (passes > 0) KeepEditorWorkAsStored(dlg);
  if (passes > 1) ShowMessage("Die Dokumente wurden generiert");
  TemplateState().SerialTemplateNumber = 0;
}

}  // namespace kalvo
