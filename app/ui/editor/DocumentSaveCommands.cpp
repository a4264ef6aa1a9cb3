/*
 * Stores the editor's document, as a new one or over the stored one it came from. Both commands
 * end in SaveEditorDocument, which takes the controls' edits, lets the save rules adjust or refuse
 * them, then per pass builds a snapshot, saves it and brings the overview, the status line and the
 * backup PDF up to date. The order in a pass matters: the backup copy is made from the overview's
 * selection, so the saved document has to be selected first. The id that comes back goes through
 * NoteSaved, where a later output step can read it.
 */
#include "app/ui/editor/DocumentSaveCommands.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/automation/AutomationState.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorSave.h"
#include "app/editor/EditorValues.h"
#include "app/editor/StoredDocumentOutput.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/CommandIds.h"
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
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewColumns.h"
#include "documents/SaveHeader.h"
#include "documents/SaveRules.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "platform/Decimal.h"

namespace kalvo {

std::span<const PartCommand<DocumentSaveCommands>> DocumentSaveCommands::Commands() {
  // Static because the returned span only points at the table, which has to outlive the call.
  static const PartCommand<DocumentSaveCommands> kCommands[] = {
      {cmd::SaveDocument, &DocumentSaveCommands::OnOK},
      {idc::SaveNewButton, &DocumentSaveCommands::OnOK},
      {idc::SaveChangesButton, &DocumentSaveCommands::OnSaveChanges},
  };
  return kCommands;
}

OutputResult DocumentSaveCommands::WriteBackupPdf() {
  // An empty result tells the caller that no output was started.
  if (!WritesBackupPdf()) return {};
  // The backup copy is no output of the document: the routine records nothing for it.
  OverviewPart& overview = m_overview;
  // The request is built from what the overview has selected, not from an id passed in. A caller
  // that has just saved must select that document first, or the copy shows another one.
  OutputRequest request =
      SelectedDocumentRequest(overview.SelectedDocument(), overview.SelectedDispatch(), kModePdf);
  request.backupPdf = true;
  OutputResult result = OutputStoredDocument(request, m_current, m_printers, m_prompts);
  if (result.toLetterService) overview.SetSelectedDispatch(kDispatchLetterService);
  CheckBackupPdf(result.pdfPath);
  return result;
}

std::string DocumentSaveCommands::ChangeQuestion(int changedId) {
  const std::string question = "Wollen Sie wirklich dieses Dokument verändern?";
  const StoredIdentity& editing = m_document.Stored();
  const std::string editorLabel = GetDocumentNumberLabel(editing.type, editing.number);
  const int selected = m_overview.SelectedDocument();
  // A row is looked up only when the overview has a different document selected. With document 12
  // in the editor and 15 selected, row 15 is searched and both numbers are named; with 12 or
  // nothing selected the result is -1 and the plain question is asked. A selected document that
  // has no row is treated the same way.
  const int row = selected > 0 && selected != changedId ? m_overviewList.FindRow(selected) : -1;
  if (row < 0) return question;
  const OverviewRowData shown = m_overview.Rows().RowData(row);
  return "In der Dokumentenübersicht ist das Dokument " +
         GetDocumentNumberLabel(shown.DOCTYPE, shown.DOCNR) + " gewählt, im Editor steht das Dokument " +
         editorLabel + ".\nVerändert wird das Dokument im Editor (" + editorLabel + ").\n\n" +
         question;
}

void DocumentSaveCommands::OnSaveChanges() {
  m_exchange.Take();
  // The change stores what the editor shows into the document it came from, never into another
  // one the overview happens to show selected.
  const int changedId = m_document.StoredId();
  // An id of 0 or less means the editor's document has no stored row to write over, so the user is
  // sent to the command for a new document.
  if (changedId <= 0) {
    ShowMessage("Das Dokument im Editor ist noch nicht gespeichert und kann daher nicht verändert "
                "werden.\nSpeichern Sie es mit F2 als neues Dokument.");
    return;
  }
  // The lock is taken before the question, so it is held while the user decides; from here on both
  // answers must reach the release below.
  if (!LockDocument(changedId)) return;
  if (ShowMessage(ChangeQuestion(changedId), MessageButtons::YesNo) == DialogResult::Yes)
    NoteSaved(SaveEditorDocument(SaveMode::Change));
  ReleaseDocumentLock();
}

void DocumentSaveCommands::OnOK() { NoteSaved(SaveEditorDocument(SaveMode::New)); }

// One pass's snapshot; lines are the rows the save takes.
EditorSnapshot DocumentSaveCommands::ReadSnapshot(SaveMode mode, const std::vector<ItemLine>& lines,
                                                  const std::string& messageText, int changedId) {
  // The qualifier is needed: inside this class the bare name finds the member and not the free
  // function.
  EditorSnapshot s = kalvo::ReadSnapshot(m_document, mode, m_recipient.CountryCode(),
                                         m_grid.Totals(), lines, messageText, changedId);
  if (mode == SaveMode::Change) {
    // The overview's row has the paid date a status change gave it since the document was
    // loaded; without a row the document is what it was loaded as.
    s.storedRowFound = true;
    // The values from loading are set first as the fallback and replaced below when the overview
    // has a row for the document.
    s.storedNumber = m_document.Stored().number;
    s.storedPaidDate = m_document.Stored().BEZAM;
    if (const int row = m_overviewList.FindRow(changedId); row >= 0) {
      const OverviewRowData stored = m_overview.Rows().RowData(row);
      s.storedNumber = stored.DOCNR;
      s.storedPaidDate = stored.BEZAM;
    }
  }
  return s;
}

// The return value is the id of the last pass that stored something, 0 after a refusal, a declined
// serial save or a failure in the first pass. Passes stored before a later failure stay stored.
int DocumentSaveCommands::SaveEditorDocument(SaveMode mode) {
  int lastSavedId = 0;
  // Reset on each save, so that an unattended caller does not read the failure of an earlier one.
  m_automation.lastSaveStoreFailed = false;
  m_exchange.Take();
  const int type = m_document.Type();
  ConditionValues& conditions = m_document.Conditions();

  const SaveFields read = ReadSaveFields(m_document, m_current, mode);
  const SavePreparation prepared = PrepareEditorSave(read);
  // When the rules give another payment term than the one entered, it is shown at once and taken
  // back from the controls, so that controls and document agree even if the save is refused below.
  if (prepared.termByRule != read.paymentTerm) {
    conditions.paymentTerm = prepared.termByRule;
    m_exchange.Show();
    m_exchange.Take();
  }
  TakeRuledFields(prepared, m_document);
  // The ruled fields are already in the document at this point; a refusal ends the save before any
  // question, lock of a number or store call is made from here.
  if (prepared.refusal) {
    ShowMessage(*prepared.refusal);
    if (prepared.focusSubject) m_controls.Control(idc::Subject)->setFocus();
    return lastSavedId;
  }
  conditions.paymentTerm = prepared.fields.paymentTerm;
  conditions.reference = prepared.fields.reference;
  const std::string& messageText = prepared.fields.messageText;

  QTreeWidget* addresses = m_controls.ControlAs<QTreeWidget>(idc::SelectionList);
  std::vector<QTreeWidgetItem*> marked;
  for (int i = 0; i < addresses->topLevelItemCount(); ++i)
    if (addresses->topLevelItem(i)->isSelected()) marked.push_back(addresses->topLevelItem(i));
  // A serial save runs one pass per marked address once it is confirmed; else exactly one.
  int remaining = 1;
  // Whether the save is serial is decided by the presence of a question for this mode and number
  // of marked addresses; the text itself is asked for again below.
  const bool serial = bool(SerialSaveQuestion(mode, int(marked.size())));
  // Noted before the user answers, so a declined serial save also counts as one, and
  // OnSaveTemplate then does nothing.
  m_templates.NoteSave(!serial);
  if (serial)
    remaining = ShowMessage(*SerialSaveQuestion(mode, int(marked.size())),
                            MessageButtons::YesNo) == DialogResult::Yes
                    ? int(marked.size())
                    : 0;
  ItemGridPart& grid = m_grid;
  const bool templateMode = SerialTemplateMode(mode, type, grid.rowCount());

  std::vector<ItemLine> lines;
  int passes = 0;
  size_t nextMarked = 0;
  OverviewPart& overview = m_overview;
  // 0 stands for no changed document; a change keeps the id fixed for the whole call.
  const int changedId = mode == SaveMode::Change ? m_document.StoredId() : 0;
  StoredIdentity stored = m_document.Stored();
  // With three marked addresses and a confirmed question, remaining runs 3, 2, 1 and gives three
  // documents. A declined question leaves it at 0 and the body is skipped.
  for (; remaining > 0; --remaining) {
    if (serial && nextMarked < marked.size())
      m_recipientActions.TakeAddress(SelectionListItemRow(marked[nextMarked++]));
    // Runs after TakeAddress because the number comes from the recipient's current address id.
    // Address 12 with an addition of 1000 asks for template 1012; if that file does not exist, the
    // serial save ends here.
    if (templateMode) {
      if (!m_templates.OpenTemplateNumber(
              int(m_document.Recipient().currentAddressId + Config().ODBCKUNDENNRADDITION)))
        break;
      m_exchange.Take();
    }
    // Without templates the rows are read once and serve all passes; in template mode each pass
    // has put its own rows into the grid, so they are read again.
    if (passes == 0 || templateMode) {
      grid.RemoveEmptyProductLines();
      lines = ReadEditorLines(type, grid.Lines());
    }
    const EditorSnapshot snapshot = ReadSnapshot(mode, lines, messageText, changedId);
    // The program's date and time are the save's; the stored document is the one selected.
    State().todayDate = snapshot.today;
    State().nowTime = snapshot.now;
    const SaveOutcome saved = SaveEditorSnapshot(snapshot);
    // Recorded before the result is checked, so a drawn number is kept even when the pass did not
    // store.
    if (saved.drawnNumber) State().lastAssignedDocumentNumber = *saved.drawnNumber;
    if (saved.result == SaveResult::Stored) overview.SelectDocument(saved.id);
    if (saved.dateText) {
      m_document.Texts().date = *saved.dateText;
      m_exchange.Show();
    }
    // Shown before the break below, so the messages of a failed pass reach the user too.
    for (const std::string& message : saved.messages) ShowMessage(message);
    // An unattended caller tells a full disk or a server away from a refused value.
    if (saved.result == SaveResult::StoreFailed) m_automation.lastSaveStoreFailed = true;
    if (saved.result != SaveResult::Stored) break;
    lastSavedId = saved.id;
    // A new document keeps nothing of the identity of the one the editor held before.
    if (mode == SaveMode::New) stored = {};
    stored.id = saved.id;
    stored.number = saved.number;
    stored.type = type;
    stored.date = saved.header.DOCDATUM;
    stored.BEZAM = saved.header.BEZAM;

    if (mode == SaveMode::New) {
      m_overviewList.InsertRow(NewOverviewRow(saved));
    } else {
      // The changed document is loaded again before the backup copy, which draws on the current
      // record; its overview row is then selected.
      m_fill.LoadDocumentForOutput(changedId);
      overview.SelectDocumentRow(changedId);
    }
    overview.scrollToTop();
    if (IsElectronicMessageType(type)) m_status.Show("", saved.number);
    // A fax number with fewer than two characters after trimming counts as missing, so "0" warns
    // as well as an empty field. The document is stored all the same.
    if (saved.header.VERSAND == 5 && Trim(saved.values.record.FAX).size() < 2)
      m_status.Show("Es wurde keine gültige Faxnummer gespeichert!", 0);
    // The output has shown what kept the copy from being written; the document stays stored.
    static_cast<void>(WriteBackupPdf());
    ++passes;
  }
  // Runs only if a pass was stored. After a serial save the editor is tied to the last stored
  // document, so a following change goes to that one.
  if (passes > 0) m_document.KeepAsStored(stored);
  if (passes > 1) ShowMessage("Die Dokumente wurden generiert");
  return lastSavedId;
}

}  // namespace kalvo
