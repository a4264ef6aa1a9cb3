/*
 * Turns overdue invoices into dunning letters, level by level. GenerateDunnings calls
 * SelectDunningCandidates for a level, which fills the shared SelectionLists with the due invoices
 * and hands over to CreateDunningDocuments. That groups the entries by customer, saves one letter
 * per group and only then raises the invoices' level. The lists, the stop flag and the handled
 * count are program-wide, so one run must end before another starts. The observer receives the
 * messages and decides before each letter whether the run goes on.
 */
#include "documents/store/DunningRun.h"

#include <string>
#include <vector>

#include "documents/DocumentRecord.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/SaveHeader.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Set only when the observer's Progress answers false. A document that cannot be loaded also ends
// a level, but leaves this false.
bool g_stopped = false;
// Invoices of the last level that came to a letter or were tried; a stopped run counts these.
int g_handled = 0;

// Result columns of the selection (SelectionHeaderColumns).
enum Column {
  // Positions in the select list, so they must move with SelectionHeaderColumns: a wrong index
  // silently reads another column, and one past the fetched columns reads as empty.
  kId = 0, kType = 1, kNumber = 2, kDate = 3, kCustomer = 11, kTerm = 15, kAmount = 16,
  kPaid = 18, kCancelled = 21, kLevel = 25, kReference = 27
};

int LetterType(int level) { return level == 1 ? kDunning1 : level == 2 ? kDunning2 : kDunning3; }

// The third letter charges the second stage's fee: only two fees are kept in use.
double LetterFee(int level) { return Layout().dunningStages[level == 1 ? 1 : 2].fee; }

std::string StageLogText(int level, int count, double total) {
  return "Generiere " + std::to_string(count) + " " + std::to_string(level) +
         ". Mahnung(en). Mahnsumme: " + FormatFixedExact(total, 2);
}

// The entries that go on the letter of entry i: every entry of the same customer not yet on a
// letter. Invoices without a customer number are not known to belong together: each gets a
// letter of its own, so no debtor sees another's invoices.
std::vector<size_t> LetterEntries(const SelectionListsRecord& lists, size_t i) {
  if (lists.a[i] == 0) return {i};
  // For customers 7, 0, 7, entry 0 yields {0, 2} and entry 1 yields {1}; entry 2 is then skipped
  // by the caller because its number has been zeroed.
  std::vector<size_t> entries;
  for (size_t k = 0; k < lists.b.size(); ++k)
    if (lists.d[k] != 0 && lists.a[k] == lists.a[i]) entries.push_back(k);
  return entries;
}

DocumentHeaderValues LetterHeader(const DocumentRecord& invoice, int type, double amount) {
  const ConfigValues& c = Config();
  DocumentHeaderValues h;
  // ID 0 makes the save insert a new row and draw the next number of the sequence, leaving the
  // invoice's own row alone.
  h.ID = 0;
  h.DOCTYPE = type;
  h.NAME1 = invoice.NAME1, h.NAME2 = invoice.NAME2, h.NAME3 = invoice.NAME3;
  h.STRASSE = invoice.STRASSE;
  h.LAND = invoice.LAND;
  h.PLZ = invoice.PLZ, h.ORT = invoice.ORT, h.UID = invoice.UID;
  h.KUNDENNR = invoice.KUNDENNR;
  h.RABATT = invoice.RABATT, h.SKONTO = invoice.SKONTO;
  h.BEZAHLTU = invoice.BEZAHLTU, h.ZAHLUNGZ = invoice.ZAHLUNGZ;
  h.SEBETRAG = invoice.SEBETRAG;
  h.VERSAND = invoice.VERSAND;
  h.REFERENZ = invoice.REFERENZ;
  h.EMAIL = invoice.EMAIL, h.HANDY = invoice.HANDY, h.FAX = invoice.FAX;
  h.TELEFON = invoice.TELEFON, h.TITEL = invoice.TITEL;
  h.VORNAME = invoice.VORNAME, h.ZUNAME = invoice.ZUNAME;
  const std::string salutation = Trim(invoice.PERSANREDE);
  // A salutation that is empty or only blanks falls back to the configured one.
  h.PERSANREDE = salutation.empty() ? c.ANREDELEER : salutation;
  h.SELDATUM = KeptSelectionDate(invoice.SELDATUM);
  h.VAR1 = invoice.VAR1, h.VAR2 = invoice.VAR2, h.VAR3 = invoice.VAR3;
  h.VAR4 = invoice.VAR4, h.VAR5 = invoice.VAR5;
  h.NUM1 = invoice.NUM1;
  h.ZEICHEN1 = invoice.ZEICHEN1;
  // The fee plus all invoices on the letter, not the loaded invoice's own amount; the other
  // invoice fields come from the first entry of the group.
  h.EBETRAG = amount;
  h.BEZAM = 0;
  h.BEARBEITER = c.DOCBEARBEITER;
  h.DOCZEIT = State().nowTime;
  h.GUELTIG = 0;
  h.DOCDATUM = State().todayDate;
  return h;
}

}  // namespace

// The defaults let a run go through without a listener: true means continue, and the other
// notifications are dropped.
bool DunningRunObserver::Progress(int, int, int) { return true; }
void DunningRunObserver::LetterStored(int) {}
void DunningRunObserver::WriteBackupPdf() {}
void DunningRunObserver::Tell(const std::string&) {}

bool DunningRunStopped() { return g_stopped; }

// Levels run from highest to lowest so that an invoice gets at most one step per run. Going
// upwards, an invoice just raised to 1 would match the selection for level 2 straight away, as the
// waiting days count from the invoice's term and not from its last letter.
int GenerateDunnings(DocumentRecord& current, DunningRunObserver& observer) {
  g_stopped = false;
  int count = 0;
  for (int level : {3, 2, 1}) {
    // Zero waiting days switch the third level off; for levels 1 and 2 zero means due as soon as
    // the term has run out.
    if (level == 3 && Layout().dunningStages[3].days == 0) continue;
    const int selected = SelectDunningCandidates(level, current, observer);
    // Must be read before the next level clears the lists. The total is the sum of the selected
    // invoices, without fees.
    LogToEventLog(0, StageLogText(level, selected, SelectionLists().total));
    count += selected;
    if (g_stopped) break;
  }
  return count;
}

// Replaces whatever the shared lists held. Returns the number of selected invoices, or after a
// stop the number handled until then.
int SelectDunningCandidates(int level, DocumentRecord& current, DunningRunObserver& observer) {
  g_stopped = false;
  SelectionListsRecord& lists = SelectionLists();
  lists.RemoveAll();
  GetNowDateTime(State().todayDate, State().nowTime);
  const int today = State().todayDate;
  const int waitingDays = Layout().dunningStages[level].days;

  DocumentStore& store = DocumentStoreDb();
  int count = 0;
  {
    for (const std::string& text : store.OpenHeaderDb()) observer.Tell(text);
    HeaderQueryInputs in;
    // A letter of level n goes to invoices standing at n - 1, so level 1 takes those with
    // MAHNUNG=0.
    in.headerWhere = "DOCTYPE=0 AND MAHNUNG=" + LongToText(level - 1) + " AND BEZAM<1";
    in.headerOrder = "ID";
    in.ascending = 1;
    in.headerSelect = SelectionHeaderColumns();
    // At most MAXDOKUSANZEIGEN rows are looked at, in ID order. A failed query gives 0 rows, so no
    // letter is written.
    const QueriedRows candidates = store.QueryHeaders(in, Config().MAXDOKUSANZEIGEN);
    for (const std::string& text : candidates.Messages()) observer.Tell(text);
    const int rows = candidates.rows;
    auto number = [&](int row, int column) { return LeadingInteger(store.HeaderValue(row, column)); };
    for (int r = 0; r < rows; ++r) {
      // Stricter than the statement: cancelled rows are sorted out only here, and paid must be
      // exactly 0, while BEZAM<1 also admits negative values.
      if (number(r, kType) != kInvoice || number(r, kCancelled) != 0 || number(r, kPaid) != 0)
        continue;
      if (number(r, kLevel) != level - 1) continue;
      // A credit note is owed by us, and a row without a number could be named on no letter.
      const std::string amountText(store.HeaderValue(r, kAmount));
      const double amount = LeadingDecimal(amountText);
      if (amount <= 0.0 || number(r, kNumber) <= 0) continue;
      const int date = int(number(r, kDate));
      const int term = int(number(r, kTerm));
      // Dated 1 June with a term of 14 days and 10 waiting days, an invoice is due on 25 June, and
      // that day itself already counts.
      const int due = AddDaysToDate(AddDaysToDate(date, term), waitingDays);
      if (today < due) continue;
      lists.a.push_back(unsigned(number(r, kCustomer)));
      lists.b.push_back(unsigned(number(r, kId)));
      lists.c.push_back(unsigned(date));
      lists.d.push_back(unsigned(number(r, kNumber)));
      lists.e.emplace_back(store.HeaderValue(r, kReference));
      lists.f.push_back(unsigned(term));
      // Kept as the stored text, which goes on the letter's item line unchanged; the sum parses it
      // again.
      lists.g.push_back(amountText);
      lists.total += amount;
      ++count;
    }
    // Ends the use of the store before letters are made. Closing drops the fetched rows, so values
    // needed later must be in the lists by now.
    store.CloseHeaderDb();
  }
  if (count > 0) CreateDunningDocuments(level, current, observer);
  return g_stopped ? g_handled : count;
}

// Uses up the lists: a number set to 0 in d marks an entry as taken, which works because the
// selection admits only numbers above 0. A second call on the same lists writes nothing.
void CreateDunningDocuments(int level, DocumentRecord& current, DunningRunObserver& observer) {
  const int type = LetterType(level);
  const double fee = LetterFee(level);
  GetNowDateTime(State().todayDate, State().nowTime);
  SelectionListsRecord& lists = SelectionLists();
  const int total = int(lists.b.size());
  int& handled = g_handled;
  handled = 0;
  for (size_t i = 0; i < lists.b.size(); ++i) {
    if (lists.d[i] == 0) continue;  // on a letter already
    // Asked between letters, so a stop never leaves one half done. Both counts are invoices, not
    // letters.
    if (!observer.Progress(level, handled, total)) {
      g_stopped = true;
      break;
    }
    const int invoiceId = int(lists.b[i]);
    // The invoice becomes the document in work: the letter is saved in its gross mode.
    const LoadedDocument loadedInvoice = LoadStoredDocument(invoiceId);
    for (const std::string& text : loadedInvoice.messages) observer.Tell(text);
    MakeCurrentDocument(loadedInvoice, current);
    if (!loadedInvoice.headerFound) {
      const std::string text = "Fehler:Mahnung" + std::to_string(level) + " ID:" +
                               std::to_string(invoiceId) + " konnte nicht gefunden werden!";
      LogToEventLog(long(lists.d[i]), text);
      observer.Tell(text);
      break;
    }
    const DocumentRecord& invoice = loadedInvoice.record;
    const std::vector<size_t> entries = LetterEntries(lists, i);
    // The fee is charged once per letter, however many invoices it lists: a fee of 5 with invoices
    // of 100.00 and 50.50 gives 155.50. It has no item line and shows only in the header amount.
    double amount = fee;
    std::vector<ItemLine> lines;
    std::vector<unsigned> invoiceIds;
    for (size_t k : entries) {
      amount += LeadingDecimal(lists.g[k]);
      lines.push_back(TypedItemLine(LongToText(lists.c[k]), LongToText(lists.d[k]), lists.e[k],
                                    LongToText(lists.f[k]), lists.g[k]));
      invoiceIds.push_back(lists.b[k]);
      // Marked before the save, so a letter that fails is not tried again for the customer's next
      // entry in this pass.
      lists.d[k] = 0;
    }
    handled += int(entries.size());

    // Taken only after MakeCurrentDocument, because it copies the gross mode the program holds at
    // this moment. Date and profile number come back as 0 and are filled in here.
    DocumentSaveContext context = CurrentSaveContext();
    context.editorDocumentDate = State().todayDate;
    // The index counts from 0, the stored profile number from 1.
    context.currentProfileNumber = Options().profileIndex + 1;
    const SavedDocument saved =
        SaveDocument(LetterHeader(invoice, type, RoundDecimal(amount, 2)), lines, context);
    const int letterId = saved.id;
    for (const std::string& text : saved.messages) observer.Tell(text);
    // Invoices that stand on no letter keep their level; the run goes on with the next letter.
    if (letterId == 0) {
      // A save turned away because another one is running returns id 0 without a failure, so
      // nothing is told for it.
      if (!saved.failure.Ok()) observer.Tell(saved.failure.Message());
      continue;
    }
    State().lastAssignedDocumentNumber = saved.number;
    LogToEventLog(saved.number, SavedLogText(type, invoice.NAME1, invoice.NAME2, invoice.NAME3));
    // Follows the committed letter, so no invoice moves up a level without one.
    for (const std::string& text : SetDunningLevel(level, invoiceIds).messages) observer.Tell(text);

    observer.LetterStored(letterId);
    // The letter's backup PDF is made of the current document.
    const LoadedDocument letter = LoadStoredDocument(letterId);
    for (const std::string& text : letter.messages) observer.Tell(text);
    MakeCurrentDocument(letter, current);
    if (!letter.headerFound) {
      observer.Tell(
          "Innerhalb des gewählten Anzeigezeitraums wurden keine Dokumentdaten gefunden!\n\nÜber die "
          "Tastenkombination STRG-Z wählen Sie den Anzeigezeitraum.");
      break;
    }
    observer.WriteBackupPdf();
  }
}

}  // namespace kalvo
