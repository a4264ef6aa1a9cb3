/*
 * Turns filter commands, typed search answers and the display period into values the header query
 * and the period dialog can use. Two constant tables describe the commands; TypeCondition and
 * BuildSearchFilter make a HeaderFilter from an entry's types or from its search kind and the
 * answer, and SetOverviewFilter puts such a filter into the query inputs. The period functions
 * convert between YYYYMMDD integers and separate fields. Apart from the tables nothing is kept
 * between calls.
 */
#include "documents/store/OverviewFilters.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The answer is put in by replacement, not as a printf argument, and only at the first "%s", so
// percent signs inside the answer stay as typed.
std::string WithAnswer(const char* text, const std::string& answer) {
  std::string out = text;
  size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, answer);
  return out;
}

// The answer with "%" around it, bound.
HeaderFilter& AddLike(HeaderFilter& f, const std::string& column, const std::string& answer) {
  return f.Sql(column).Like().Text("%" + answer + "%");
}

// YYYYMMDD split as "%08ld" read back by "%04d%02d%02d".
void SplitDate(int date, int& year, int& month, int& day) {
  char text[32];
  // Padding to eight digits keeps the fixed field widths right: 20240305 splits into 2024, 3 and
  // 5, and 0 becomes "00000000", three zeros.
  std::snprintf(text, sizeof text, "%08ld", static_cast<long>(date));
  year = month = day = 0;
  std::sscanf(text, "%04d%02d%02d", &year, &month, &day);
}

int JoinDate(int year, int month, int day) {
  char text[64];
  // Month and day need their leading zeros: 2024, 3, 5 gives 20240305, where unpadded digits would
  // give 202435.
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return static_cast<int>(LeadingInteger(text));
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid.
const std::vector<TypeFilterCommand>& TypeFilterCommands() {
  static const std::vector<TypeFilterCommand> commands = {
      {1092, 0, kInvoice, {kInvoice}},                 // "Zeige Rechnungen"
      {1094, 6, kOffer, {kOffer}},                     // "Zeige Angebote"
      {1093, 7, kDeliveryNote, {kDeliveryNote}},       // "Zeige Lieferscheine"
      {1102, 9, kCostEstimate, {kCostEstimate}},       // "Zeige Kostenvoranschläge"
      {1096, 8, kLetter, {kLetter}},                   // "Zeige Briefe"
      {1098, 5, -1, {kEmail}},                         // "Zeige E-Mails"
      {1097, 4, -1, {kSms}},                           // "Zeige SMS"
      // "Zeige Mahnungen": every dunning type
      {1095, 1, -1, {kDunning1, kDunning2, kDunning3, kManualDunning}},
      // "Zeige Quittungen": receipts are written as letters
      {40133, 14, kLetter, {kReceipt}},
      {40156, 15, kProformaInvoice, {kProformaInvoice}},  // "Zeige Proforma-Rechnungen"
      {40123, -1, kOrderConfirmation, {kOrderConfirmation}},  // "Zeige Auftragsbestätigungen"
  };
  return commands;
}

// An empty list gives an empty filter, that is, no condition at all rather than one that matches
// nothing.
HeaderFilter TypeCondition(const std::vector<int>& types) {
  HeaderFilter f;
  for (size_t i = 0; i < types.size(); ++i)
    f.Sql((i ? " OR DOCTYPE=" : "DOCTYPE=") + std::to_string(types[i]));
  return f;
}

const std::vector<SearchCommand>& SearchCommands() {
  static const std::vector<SearchCommand> commands = {
      {40052, SearchKind::DocumentNumber, "Welche Dokumentennummer?", "Suche Dokument Nr.: '%s'"},
      {40053, SearchKind::CustomerNumber, "Welche Kundennummer?", "Suche Kundennummer: '%s'"},
      {40054, SearchKind::Name, "Welcher Kunden-Name oder Namensteil?", "Suche Kundenname: '%s'"},
      {40055, SearchKind::Zip, "Welche Postleitzahl?", "Suche PLZ: '%s'"},
      {40056, SearchKind::City, "Welcher Ort?", "Suche Ort: '%s'"},
      {40057, SearchKind::Amount, "Welcher Betrag?", "Suche Betrag: '%s'"},
      {40058, SearchKind::Remark, "Welche Anmerkung od. Betreff?", "Suche Anmerkung/Betreff: '%s'"},
  };
  return commands;
}

long long SearchNumber(const std::string& answer) {
  // Only the length decides, so "4006381333931" is read as 400638133393, while a 12-character
  // answer is read whole.
  std::string text = answer.size() == 13 ? answer.substr(0, 12) : answer;
  // strtoll sets errno on overflow but doesn't clear it on success; an old ERANGE would turn a
  // good number into 0.
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(text.c_str(), &end, 10);
  // A number too long for 64 bits must not turn into another document's number.
  if (errno == ERANGE) return 0;
  return n;
}

// Number and amount answers are parsed first and enter the statement as the program's own digits;
// the other kinds are bound as typed through AddLike.
SearchFilter BuildSearchFilter(const SearchCommand& search, const std::string& answer,
                               int amountDecimals) {
  SearchFilter out;
  HeaderFilter& f = out.filter;
  std::string shown = answer;
  switch (search.kind) {
    case SearchKind::DocumentNumber:
      f.Sql("DOCNR=" + std::to_string(SearchNumber(answer)));
      break;
    case SearchKind::CustomerNumber:
      f.Sql("KUNDENNR=" + std::to_string(SearchNumber(answer)));
      break;
    case SearchKind::Name:
      // The three name conditions are joined by OR without parentheses of their own, so they need
      // enclosing before an AND is added.
      AddLike(f, "NAME1", answer).Sql(" OR ");
      AddLike(f, "NAME2", answer).Sql(" OR ");
      AddLike(f, "NAME3", answer);
      break;
    case SearchKind::Zip:
      AddLike(f, "PLZ", answer);
      break;
    case SearchKind::City:
      AddLike(f, "ORT", answer);
      break;
    case SearchKind::Amount:
      // The decimal comma becomes a point before parsing, and the log text shows that form too:
      // "12,50" is logged as "12.50".
      shown = ReplaceAll(answer, ",", ".");
      f.Sql("EBETRAG=" + FormatFixed(LeadingDecimal(shown), amountDecimals));
      break;
    case SearchKind::Remark:
      AddLike(f, "AMERKUNG", answer);
      break;
  }
  out.logText = WithAnswer(search.logText, shown);
  return out;
}

// Replaces condition, order and direction only; headerSelect and headerGroup keep what the caller
// had set.
void SetOverviewFilter(HeaderQueryInputs& overview, const HeaderFilter& filter) {
  overview.headerWhere = filter;
  overview.headerOrder = "ID";
  overview.ascending = 0;
}

PeriodFields PeriodToFields(int start, int end) {
  PeriodFields f;
  SplitDate(start, f.fromYear, f.fromMonth, f.fromDay);
  SplitDate(end, f.toYear, f.toMonth, f.toDay);
  return f;
}

// Undoes PeriodToFields: a start of 20240101 split into fields comes back as 20240101.
int PeriodStart(const PeriodFields& f) { return JoinDate(f.fromYear, f.fromMonth, f.fromDay); }
int PeriodEnd(const PeriodFields& f) { return JoinDate(f.toYear, f.toMonth, f.toDay); }

}  // namespace kalvo
