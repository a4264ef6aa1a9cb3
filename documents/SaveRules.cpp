#include "documents/SaveRules.h"

#include "documents/SaveChecks.h"
#include "documents/SideTexts.h"
#include "documents/VatRateLimit.h"
#include "documents/store/DocumentNumbering.h"
#include "core/DateHelpers.h"
#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/Vocabulary.h"
#include "core/log/EventLog.h"
#include "platform/Decimal.h"

namespace kalvo {

SavePreparation PrepareEditorSave(const SaveFields& in) {
  SavePreparation out;
  SaveFields& f = out.fields;
  f = in;
  f.paymentTerm = ApplyPaymentTermRule(f.type, f.paymentTerm);
  out.termByRule = f.paymentTerm;
  f.discountPercent = ReplaceAll(f.discountPercent, ",", ".");
  f.skontoPercent = ReplaceAll(f.skontoPercent, ",", ".");
  if (f.type == kReceipt) {
    // "1.23,4" is no amount, as a word is none.
    const std::optional<std::string> amount = StoredNumberText(f.subject);
    if (!amount || ReadTypedNumber(*amount) == 0.0) {
      out.refusal = "Bitte geben Sie einen Quittungsbetrag ein!";
      out.focusSubject = true;
      return out;
    }
    f.subject = *amount;
    if (f.messageText.empty()) {
      out.refusal = "Bitte geben Sie einen Quittungstext (Nachricht) ein!";
      return out;
    }
  }
  if (f.type == kReceipt || f.type == kManualDunning) {
    if (f.mode == SaveMode::New) {
      f.paymentTerm = std::to_string(f.referredDate);
      f.reference = "Re.: " + std::to_string(f.referredNumber);
    }
    // A manual dunning letter keeps its stage as a negative skonto.
    f.skontoPercent = std::to_string(-f.manualDunningStage);
  }
  return out;
}

std::optional<std::string> SerialSaveQuestion(SaveMode mode, int markedAddresses) {
  if (mode != SaveMode::New || markedAddresses <= 1) return std::nullopt;
  return "Wollen Sie wirklich für alle " + std::to_string(markedAddresses) +
         " selektierten Adressen dieses Dokument speichern?";
}

bool SerialTemplateMode(SaveMode mode, int type, int gridRows) {
  return mode == SaveMode::New && gridRows == 0 && type == kInvoice;
}

namespace {

SaveOutcome Refused(SaveOutcome out, std::string message) {
  out.result = SaveResult::Refused;
  out.messages.push_back(std::move(message));
  return out;
}

}  // namespace

std::vector<ItemLine> ReadEditorLines(int type, std::vector<ItemLine> lines) {
  const bool dunning = IsDunningLetterType(type);
  for (ItemLine& line : lines) {
    ReadLineNumbers(line);
    if (!dunning) continue;
    line.MENGE = ParseDateText(line.quantityText);
    line.MEINHEIT.clear();
    line.unreadable.quantity = false;
  }
  return lines;
}

LineAmounts AmountsOfLines(std::vector<ItemLine> lines, EditorConditions conditions) {
  const EditorTotals totals = CalculateEditorTotals(lines, conditions);
  return {ReadTypedNumber(totals.finalText), ReadTypedNumber(totals.skontoText), totals.shownTax};
}

SaveOutcome SaveEditorSnapshot(const EditorSnapshot& s) {
  SaveOutcome out;
  const bool changeMode = s.mode == SaveMode::Change;
  EditorHeader& editor = out.values;
  editor = s.values;
  DocumentHeaderValues& v = editor.record;
  const int type = v.DOCTYPE;
  v.DOCZEIT = s.now;
  v.DOCDATUM = s.date;
  v.BEZAM = v.BEZAHLTU == 2 ? s.today : 0;
  if (!changeMode && v.DOCDATUM != s.today) {
    v.DOCDATUM = s.today;
    out.dateText = FormatDateText(s.today, 0);
  }
  if (!HasSideText(type) && s.lines.empty())
    return Refused(std::move(out), "Es wurden keine Produkte zum Speichern angelegt!");
  if (changeMode) {
    v.ID = s.selectedId;
    if (s.storedRowFound) v.BEZAM = s.storedPaidDate;
    if (IsDocumentNumberCurrent(type, s.storedNumber) && type != kInvoice)
      return Refused(std::move(out),
                     "Eine bestehende Rechnung kann nicht in einen anderen Dokumenttypen umgewandelt werden.!");
    // A document that becomes an invoice joins the invoice sequence.
    v.DOCNR = type == kInvoice && !IsDocumentNumberCurrent(type, s.storedNumber) ? 0 : s.storedNumber;
  }
  v.ZEICHEN1 = VatTotalOfLines(s.lines, editor.discount.value, s.context.grossMode != 0);
  DocumentHeaderValues& header = out.header;
  header = StoredHeader(editor);
  DocumentSaveContext context = s.context;
  context.changeMode = changeMode;
  context.editorDocumentDate = v.DOCDATUM;
  context.currentProfileNumber = s.profileNumber;
  context.itemRowLines = v.NUM1;

  const std::vector<ItemLine> rows = HasNoItemRows(type) ? std::vector<ItemLine>() : s.lines;
  if (std::optional<std::string> refused = CheckSaveValues(editor, header, rows)) {
    LogToEventLog(0, *refused);
    return Refused(std::move(out), *refused);
  }
  // The VAT table takes five rates: a sixth rate's lines would be stored outside every sum.
  std::vector<double> rates;
  for (const ItemLine& row : rows) rates.push_back(row.MWST);
  if (const Outcome vat = CheckVatRates(type, rates); !vat.Ok()) {
    LogToEventLog(0, vat.Message());
    return Refused(std::move(out), vat.Message());
  }

  out.drawnNumber = 0;
  // The text file is in place before the rows are committed: a stored document is never
  // without it, and a text that cannot be written stores nothing.
  StagedSideText sideText;
  SaveCommitStep placeText;
  if (HasSideText(type))
    placeText = [&](int documentId) { return sideText.Place(type, documentId, s.messageText); };
  const SavedDocument saved = SaveDocument(header, rows, context, placeText);
  out.messages = saved.messages;
  // Nothing of this pass may be written under a key of 0; the store's error or refusal is the
  // pass's message.
  out.result = saved.Refused() ? SaveResult::Refused : SaveResult::StoreFailed;
  if (saved.id == 0) {
    sideText.Undo();
    if (!saved.failure.Ok()) out.messages.push_back(saved.failure.Message());
    return out;
  }
  out.drawnNumber = saved.number;
  out.result = SaveResult::Stored;
  out.id = saved.id;
  out.number = saved.number != 0 ? saved.number : v.DOCNR;
  LogToEventLog(out.number, SavedLogText(type, v.NAME1, v.NAME2, v.NAME3));
  // The entry is on the disk before the saved document shows in the overview.
  SyncEventLog();
  return out;
}

}  // namespace kalvo
