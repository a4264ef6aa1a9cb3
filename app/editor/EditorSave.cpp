/*
 * Gathers what a save needs from the edited document and handles what follows a save.
 * ReadSaveFields supplies the input for the save's rules, TakeRuledFields writes their result back
 * into the document, and ReadSnapshot then freezes the values for one pass. From the outcome
 * NewOverviewRow builds the list row, and the remaining functions check the PDF copy and mark
 * dunned invoices as paid. Configuration, options and editor state are read from globals, so they
 * must be set before these calls.
 */
#include "app/editor/EditorSave.h"

#include "app/editor/EditorValues.h"
#include "core/DateHelpers.h"
#include "core/EditLines.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/TypedAmount.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewColumns.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentSaving.h"

namespace kalvo {

// Overwrites discount, skonto and subject without a check, so it must get the preparation made
// from this same document.
void TakeRuledFields(const SavePreparation& prepared, EditedDocument& document) {
  ConditionValues& conditions = document.Conditions();
  conditions.discountPercent = prepared.fields.discountPercent;
  conditions.skontoPercent = prepared.fields.skontoPercent;
  // A receipt's amount is read with a point and shown the German way again.
  document.Texts().subject = prepared.fields.type == kReceipt
                                 ? ScreenNumberText(prepared.fields.subject)
                                 : prepared.fields.subject;
}

SaveFields ReadSaveFields(const EditedDocument& document, const DocumentRecord& loaded,
                          SaveMode mode) {
  SaveFields f;
  const ConditionValues& conditions = document.Conditions();
  f.type = document.Type();
  f.mode = mode;
  f.paymentTerm = conditions.paymentTerm;
  f.discountPercent = conditions.discountPercent;
  f.skontoPercent = conditions.skontoPercent;
  f.subject = document.Texts().subject;
  f.reference = conditions.reference;
  f.messageText = JoinEditLines(SplitEditLines(document.MessageText()));
  if (f.type == kReceipt || f.type == kManualDunning) {
    // The stored document loaded last (for its output, or into the editor) is the one the
    // receipt or reminder refers to; a record the preview built is none.
    const bool stored = loaded.ID > 0;
    f.referredDate = stored ? loaded.DOCDATUM : document.Referred().date;
    f.referredNumber = stored ? loaded.DOCNR : document.Referred().number;
  }
  // The stage comes from the shared editor state, not from the document, and is filled in for
  // other types too.
  f.manualDunningStage = State().manualDunningStage;
  return f;
}

// Lines and message text are taken from the arguments, not from the document, so a caller can pass
// rows it has already trimmed. The document supplies the header values and the date.
EditorSnapshot ReadSnapshot(const EditedDocument& document, SaveMode mode, int countryCode,
                            const GridTotals& totals, const std::vector<ItemLine>& lines,
                            const std::string& messageText, int changedId) {
  EditorSnapshot s;
  s.mode = mode;
  s.values = EditorValues(document, countryCode, totals);
  s.date = ParseDateText(document.Texts().date);
  s.lines = lines;
  s.messageText = messageText;
  // One call fills both day and time, so the two belong to the same moment.
  GetNowDateTime(s.today, s.now);
  // The index counts from 0 and the profile number from 1: index 0 is stored as profile 1.
  s.profileNumber = Options().profileIndex + 1;
  s.context = CurrentSaveContext();
  // Only the id is set here; the rest of the selected row stays at its default.
  s.selectedId = changedId;
  return s;
}

// The overview row of a document just stored.
OverviewRowData NewOverviewRow(const SaveOutcome& saved) {
  // Two headers are in play: v holds the values as the editor gave them, header those the store
  // wrote. Taking a member from the wrong one would show the list something other than what was
  // saved.
  const DocumentHeaderValues& v = saved.values.record;
  const DocumentHeaderValues& header = saved.header;
  const int type = v.DOCTYPE;
  using R = OverviewRowData;
  // The recipient and the date (a new document is of today) as the editor held them; customer
  // number, payment and dispatch as the store wrote them.
  static const OverviewRowMember kFromEditor[] = {&R::DOCTYPE, &R::NAME1, &R::NAME2,  &R::NAME3,
                                                  &R::LAND,    &R::PLZ,   &R::ORT,    &R::DOCDATUM,
                                                  &R::HANDY,   &R::EMAIL, &R::DOCZEIT};
  // The two member lists do not overlap, so the order of the two copies below does not matter.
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
  // A receipt counts as paid on its own date; other types keep the payment date they had.
  row.BEZAM = type == kReceipt ? v.DOCDATUM : v.BEZAM;
  row.EBETRAG = type == kReceipt ? header.EBETRAG : StoredAmounts(header).first;
  row.remark = OverviewRemark(type, header.AMERKUNG, header.REFERENZ);
  row.ZEICHEN1 = type == kInvoice ? v.ZEICHEN1 : 0.0;
  return row;
}

bool WritesBackupPdf() {
  // Both conditions are needed: a folder without the component gives no copy, nor does the
  // component without a folder.
  return !Config().PDFSICHERUNGSPFAD.empty() && Options().usePdfComponent != 0;
}

void CheckBackupPdf(const std::string& path) {
  // An empty path means there is no copy to check. A size of 49 is reported, 50 passes.
  if (path.empty() || GetMatchingFileSize(path) >= 50) return;
  const std::string text = "PDF-Dokument '" + path +
                           "' wurde nicht korrekt erstellt!\n\nWarscheinliche Ursache: Ihre "
                           "Logo-Datei ist mit 16 Farben gespeichert.\nBitte ändern Sie die "
                           "Farbtiefe auf 256 Farben.";
  LogToEventLog(0, text);
  ShowMessage(text);
}

void MarkDunnedInvoicesPaid(const OverviewRowData& r, const DocumentRecord& current) {
  // Without a payment date, or when the row does not ask for it, no invoice is touched.
  if (r.BEZAM == 0 || !r.markInvoicesPaid) return;
  if (r.DOCTYPE == kDunning1) {
    // A first stage has no earlier letter to look at, so the two ask flags are not consulted and
    // no hint follows.
    ShowMessages(SetDocumentPaid(1, r.BEZAM, current).messages);
  } else if ((r.DOCTYPE == kDunning2 || r.DOCTYPE == kDunning3) && r.askEarlierDunning &&
             r.askEarlierDunning2) {
    // A later stage needs both ask flags set; if either is off, its invoices are not marked at
    // all, and the hint is not the only thing skipped.
    const MarksWritten paid = SetDocumentPaid(r.DOCTYPE, r.BEZAM, current);
    ShowMessages(paid.messages);
    // The messages have been shown by now; the hint about earlier letters makes sense only if
    // something was marked.
    if (paid.count == 0) return;
    ShowMessage(
        r.DOCTYPE == kDunning2
            ? "Bitte überprüfen Sie ob dieser Kunde auch eine 1. Mahnung erhalten hat.\n"
              "Wenn 'Ja', dann setzen Sie den Bezahltstatus der 1. Mahnung auf das Bezahltdatum!"
            : "Bitte überprüfen Sie ob dieser Kunde auch eine 1. Mahnung oder 2. Mahnung "
              "erhalten hat.\nWenn 'Ja', dann setzen Sie den Bezahltstatus der 1. Mahnung "
              "und der 2. Mahnung auf das Bezahltdatum!");
  }
}

}  // namespace kalvo
