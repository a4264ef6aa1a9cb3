/*
 * Stores the editor's document, as a new one or over the selected one, and writes a backup PDF of
 * what was stored. Both handlers end in SaveEditorDocument: it reads the fields, lets the
 * preparation adjust or refuse them, puts the result back into the dialog and then runs its
 * passes, each taking a snapshot, saving it and updating the overview. The overview's selection
 * links the steps, since a pass selects the stored id and the backup request is built from that
 * selection. A change also needs the document's lock, which OnSaveChanges holds around the save.
 */
#include "app/ui/DocumentAutomation.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/DocumentTemplates.h"
#include "app/ui/DocumentSave.h"
#include "core/CommandIds.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewRowPositions.h"
#include "documents/SaveHeader.h"
#include "documents/SaveRules.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CurrentDocumentLoad.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "app/ui/EditorWork.h"
#include "app/ui/ItemGrid.h"
#include "app/ui/EditorValues.h"
#include "app/ui/OverviewList.h"
#include "app/ui/SelectionListRows.h"
#include "core/DateHelpers.h"
#include "core/EditLines.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
void RegisterDocumentSave() {
  CKentoDlg::RegisterCommand(cmd::SaveDocument, OnOK);
  CKentoDlg::RegisterCommand(idc::SaveNewButton, OnOK);
  CKentoDlg::RegisterCommand(idc::SaveChangesButton, OnSaveChanges);
}

namespace {

std::vector<std::string> MessageLines(CKentoDlg& dlg) {
  std::vector<std::string> lines;
  // An empty editor gives one empty line, not an empty list.
  for (const QString& l : dlg.MessageEditor()->toPlainText().split('\n')) lines.push_back(l.toStdString());
  return lines;
}

}  // namespace

OutputResult WriteBackupPdf(CKentoDlg& dlg) {
  if (Config().PDFSICHERUNGSPFAD.empty() || Options().UsePdfComponent == 0) return {};
  // The backup copy is no output of the document: the routine records nothing for it.
  OverviewPart& overview = *dlg.Overview();
  OutputRequest request =
      SelectedDocumentRequest(overview.SelectedDocument(), overview.SelectedDispatch(), kModePdf);
  request.backupPdf = true;
  DialogPrompts prompts(&dlg);
  OutputResult result =
      OutputStoredDocument(request, dlg.CurrentDocument(), dlg.RolePrinters(), prompts);
  if (result.toLetterService) overview.SetSelectedDispatch(kDispatchLetterService);
  CheckBackupPdf(result.pdfPath);
  return result;
}

void CheckBackupPdf(const std::string& path) {
  // An empty path leaves nothing to check; a size of 49 is reported, 50 is accepted.
  if (path.empty() || GetMatchingFileSize(path) >= 50) return;
  const std::string text = "PDF-Dokument '" + path +
                           "' wurde nicht korrekt erstellt!\n\nWarscheinliche Ursache: Ihre "
                           "Logo-Datei ist mit 16 Farben gespeichert.\nBitte ändern Sie die "
                           "Farbtiefe auf 256 Farben.";
  LogToEventLog(0, text);
  ShowMessage(text);
}

void OnSaveChanges(CKentoDlg& dlg) {
  const int selected = dlg.Overview()->SelectedDocument();
  // The lock comes before the question, so that no other workstation can take the document while
  // the user decides. A refused lock ends the command with nothing to release.
  if (!LockDocument(selected)) return;
  if (ShowMessage("Wollen Sie wirklich dieses Dokument verändern?", MessageButtons::YesNo) ==
      DialogResult::Yes)
    dlg.NoteSaved(SaveEditorDocument(dlg, SaveMode::Change));
  // Reached after either answer, so declining the change frees the document too.
  ReleaseDocumentLock();
}

void OnOK(CKentoDlg& dlg) { dlg.NoteSaved(SaveEditorDocument(dlg, SaveMode::New)); }

namespace {

// The fields a save may set before its passes, as the dialog holds them.
SaveFields ReadSaveFields(CKentoDlg& dlg, SaveMode mode) {
  SaveFields f;
  f.type = dlg.DocumentType();
  f.mode = mode;
  f.paymentTerm = dlg.Conditions().Values().m_strPaymentTerm;
  f.discountPercent = dlg.Conditions().Values().m_strDiscountPercent;
  f.skontoPercent = dlg.Conditions().Values().m_strSkontoPercent;
  f.subject = dlg.Texts().m_strSubject;
  f.reference = dlg.Conditions().Values().m_strReference;
  f.messageText = JoinEditLines(MessageLines(dlg));
  // For other document types the referred date and number keep their defaults.
  if (f.type == kReceipt || f.type == kManualDunning) {
    // The invoice loaded last is the one the receipt or reminder refers to.
    const DocumentRecord& invoice = dlg.CurrentDocument();
    f.referredDate = invoice.DOCDATUM;
    f.referredNumber = invoice.DOCNR;
  }
  f.manualDunningStage = State().ManualDunningStage;
  return f;
}

// One pass's snapshot; lines are the rows the save takes.
EditorSnapshot ReadSnapshot(CKentoDlg& dlg, SaveMode mode, const std::vector<ItemLine>& lines,
                            const std::string& messageText, int selectedId) {
  EditorSnapshot s;
  s.mode = mode;
  s.values = EditorValues(dlg);
  s.dateText = dlg.Texts().m_strDate;
  s.lines = lines;
  s.messageText = messageText;
  s.totals = TotalsConditions(dlg);
  GetNowDateTime(s.today, s.now);
  // The index counts from 0, the stored number from 1: index 0 is saved as profile 1.
  s.profileNumber = Options().ProfileIndex + 1;
  s.context = CurrentSaveContext();
  s.selectedId = selectedId;
  // A change takes its number and paid date from the overview row. Without such a row these fields
  // keep their defaults, and storedRowFound is not set.
  if (mode == SaveMode::Change) {
    if (const int row = FindOverviewRow(dlg, selectedId); row >= 0) {
      s.storedRowFound = true;
      const OverviewRowData stored = dlg.Overview()->Rows().RowData(row);
      s.storedNumber = stored.DOCNR;
      s.storedPaidDate = stored.BEZAM;
    }
  }
  return s;
}

// The overview row of a document just stored.
OverviewRowData NewOverviewRow(const SaveOutcome& saved) {
  const DocumentHeaderValues& v = saved.values.record;
  const DocumentHeaderValues& header = saved.header;
  const int type = v.DOCTYPE;
  using R = OverviewRowData;
  // The recipient and the date (a new document is of today) as the editor held them; customer
  // number, payment and dispatch as the store wrote them.
  static const OverviewRowMember kFromEditor[] = {&R::DOCTYPE, &R::NAME1, &R::NAME2, &R::NAME3,
                                                  &R::LAND,    &R::PLZ,   &R::ORT,   &R::DOCDATUM,
                                                  &R::HANDY,   &R::EMAIL, &R::DOCZEIT};
  static const OverviewRowMember kFromStore[] = {&R::KUNDENNR, &R::BEZAHLTU, &R::VERSAND};
  OverviewRowData row;
  row.source = 0;
  row.askEarlierDunning = 1;
  row.select = 1;
  row.row = 0;
  CopyDocumentMembers(v, row, kFromEditor);
  CopyDocumentMembers(header, row, kFromStore);
  row.ID = saved.id;
  row.DOCNR = saved.number;
  // A receipt counts as paid on its own date and shows the stored amount as it is; other types
  // keep their paid date and take the first of the StoredAmounts.
  row.BEZAM = type == kReceipt ? v.DOCDATUM : v.BEZAM;
  row.EBETRAG = type == kReceipt ? header.EBETRAG : StoredAmounts(header).first;
  row.remark = OverviewRemark(type, header.AMERKUNG, header.REFERENZ);
  row.ZEICHEN1 = type == kInvoice ? v.ZEICHEN1 : 0.0;
  return row;
}

}  // namespace

int SaveEditorDocument(CKentoDlg& dlg, SaveMode mode) {
  int lastSavedId = 0;
  // Cleared at the start, so that an unattended caller reading it afterwards sees the outcome of
  // this save and not of an earlier one.
  dlg.Automation().LastSaveStoreFailed = false;
  dlg.UpdateData(true);
  const int type = dlg.DocumentType();

  const SaveFields read = ReadSaveFields(dlg, mode);
  const SavePreparation prepared = PrepareEditorSave(read);
  // A term changed by rule is shown and the dialog is read again, so that window and values agree
  // even when the save is refused further down.
  if (prepared.termByRule != read.paymentTerm) {
    dlg.Conditions().Set(&ConditionValues::m_strPaymentTerm, prepared.termByRule);
    dlg.UpdateData(false);
    dlg.UpdateData(true);
  }
  // These three fields are written back even on a refusal; payment term and reference follow only
  // once the save may go on.
  dlg.Conditions().Set(&ConditionValues::m_strDiscountPercent, prepared.fields.discountPercent);
  dlg.Conditions().Set(&ConditionValues::m_strSkontoPercent, prepared.fields.skontoPercent);
  dlg.SetText(&WindowTexts::m_strSubject, prepared.fields.subject);
  if (prepared.refusal) {
    ShowMessage(*prepared.refusal);
    if (prepared.focusSubject) dlg.Control(idc::Subject)->setFocus();
    return lastSavedId;
  }
  dlg.Conditions().Set(&ConditionValues::m_strPaymentTerm, prepared.fields.paymentTerm);
  dlg.Conditions().Set(&ConditionValues::m_strReference, prepared.fields.reference);
  const std::string& messageText = prepared.fields.messageText;

  QTreeWidget* addresses = dlg.SelectionList();
  std::vector<QTreeWidgetItem*> marked;
  for (int i = 0; i < addresses->topLevelItemCount(); ++i)
    if (addresses->topLevelItem(i)->isSelected()) marked.push_back(addresses->topLevelItem(i));
  // A serial save runs one pass per marked address once it is confirmed; else exactly one.
  int remaining = 1;
  // The question exists only for a serial save. With three addresses marked, Yes gives three
  // passes; No gives 0, so the loop does not run and the result is 0.
  const bool serial = bool(SerialSaveQuestion(mode, int(marked.size())));
  dlg.Templates().NoteSave(!serial);
  if (serial)
    remaining = ShowMessage(*SerialSaveQuestion(mode, int(marked.size())),
                            MessageButtons::YesNo) == DialogResult::Yes
                    ? int(marked.size())
                    : 0;
  // Decided once from the grid as the user left it. The templates loaded in the loop fill the
  // grid, so asking again there could give another answer.
  const bool templateMode = SerialTemplateMode(mode, type, dlg.ItemGrid()->rowCount());

  std::vector<ItemLine> lines;
  int passes = 0;
  size_t nextMarked = 0;
  // Kept from before the loop, because a stored pass moves the overview's selection to its own id.
  const int selectedId = dlg.Overview()->SelectedDocument();
  for (; remaining > 0; --remaining) {
    // The address has to be taken before the template is opened, as the template number comes from
    // the recipient's address id: id 120 with an addition of 10000 opens number 10120. A missing
    // template ends the run, and documents stored by earlier passes remain.
    if (serial && nextMarked < marked.size()) dlg.TakeAddress(SelectionListItemRow(marked[nextMarked++]));
    if (templateMode) {
      if (!dlg.Templates().OpenTemplateNumber(int(dlg.Recipient().Values().CurrentAddressId + Config().ODBCKUNDENNRADDITION)))
        break;
      dlg.UpdateData(true);
    }
    // Without templates the passes share the lines read in the first one; with templates each pass
    // reads the rows its own template brought.
    if (passes == 0 || templateMode) {
      dlg.ItemGrid()->RemoveEmptyProductLines();
      lines = dlg.ItemGrid()->Lines();
    }
    const EditorSnapshot snapshot = ReadSnapshot(dlg, mode, lines, messageText, selectedId);
    // The program's date and time are the save's; the stored document is the one selected.
    State().TodayDate = snapshot.today;
    State().NowTime = snapshot.now;
    const SaveOutcome saved = SaveEditorSnapshot(snapshot);
    // Kept whatever the result, because a number may have been drawn although the document was not
    // stored.
    if (saved.drawnNumber) State().LastAssignedDocumentNumber = *saved.drawnNumber;
    // Must come before WriteBackupPdf, which prints the selected document.
    if (saved.result == SaveResult::Stored) dlg.Overview()->SelectDocument(saved.id);
    if (saved.dateText) {
      dlg.SetText(&WindowTexts::m_strDate, *saved.dateText);
      dlg.UpdateData(false);
    }
    // Shown before the result is tested, so that the messages of a save that stored nothing still
    // reach the user.
    for (const std::string& message : saved.messages) ShowMessage(message);
    // An unattended caller tells a full disk or a server away from a refused value.
    if (saved.result == SaveResult::StoreFailed) dlg.Automation().LastSaveStoreFailed = true;
    // The first pass that stores nothing ends a serial save; lastSavedId then still names the
    // document of the pass before, or 0.
    if (saved.result != SaveResult::Stored) break;
    lastSavedId = saved.id;

    if (mode == SaveMode::New)
      InsertOverviewRow(dlg, NewOverviewRow(saved));
    else
      LoadDocumentForOutput(dlg, selectedId);
    dlg.Overview()->scrollToTop();
    if (IsElectronicMessageType(type)) dlg.ShowStatus("", saved.number);
    // Only a hint in the status line: the document is already stored. A fax number of fewer than
    // two characters after trimming counts as missing.
    if (saved.header.VERSAND == 5 && Trim(saved.values.record.FAX).size() < 2)
      dlg.ShowStatus("Es wurde keine gültige Faxnummer gespeichert!", 0);
    // The result is not looked at, so a backup that could not be written does not stop the
    // remaining passes.
    WriteBackupPdf(dlg);
    ++passes;
  }
  // With no pass stored, the editor's work is not marked as stored.
  if (passes > 0) KeepEditorWorkAsStored(dlg, lastSavedId);
  if (passes > 1) ShowMessage("Die Dokumente wurden generiert");
  return lastSavedId;
}

}  // namespace kalvo
