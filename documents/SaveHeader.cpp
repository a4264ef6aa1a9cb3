/*
 * Turns the editor's typed fields into the header row a save stores. TypedNumber and TypedCount
 * read each text once, and StoredHeader then picks by DOCTYPE which of those numbers and record
 * columns reach the row. SaveEditorSnapshot sets BEZAM and ZEICHEN1 in the record before it calls
 * StoredHeader, which only copies or clears them.
 */
#include "documents/SaveHeader.h"

#include <optional>
#include <utility>

#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/Vocabulary.h"
#include "platform/Decimal.h"

namespace kalvo {

bool HasSideText(int type) { return IsTextDocumentType(type); }
bool HasNoItemRows(int type) { return IsCorrespondenceType(type); }

// A term of 730 stays, 731 becomes "0".
std::string ApplyPaymentTermRule(int type, const std::string& term) {
  if (type != kManualDunning && LeadingInteger(term) > 730) return "0";
  return term;
}

double ReadTypedNumber(const std::string& text) { return LeadingDecimal(WithDecimalPoint(Trim(text))); }

TypedNumber::TypedNumber(std::string typed) : text(std::move(typed)) {
  const std::string point = WithDecimalPoint(Trim(text));
  const std::optional<double> checked = LeadingDecimalChecked(point);
  fits = checked.has_value();
  // An unfit number still gets a value here, so callers must look at fits and not at value.
  value = checked ? *checked : LeadingDecimal(point);
}

// value reads the member text, not the moved-from parameter; this needs text to stay declared
// before value.
TypedCount::TypedCount(std::string typed) : text(std::move(typed)), value(LeadingInteger(text)) {}

DocumentHeaderValues StoredHeader(const EditorHeader& e) {
  DocumentHeaderValues h = e.record;
  const DocumentHeaderValues& typed = e.record;
  h.KUNDENNR = static_cast<int>(e.customerNumber);
  // Only documents with conditions keep amounts, a paid date and a VAT total.
  h.EBETRAG = h.SEBETRAG = h.ZEICHEN1 = 0.0;
  h.BEZAM = 0;
  switch (typed.DOCTYPE) {
    case kSms:
      h.BEZAHLTU = 9999;
      h.VERSAND = 4;
      break;
    case kEmail:
      h.BEZAHLTU = 8888;
      h.VERSAND = 3;
      h.AMERKUNG = e.subject.text;
      break;
    case kLetter:
      // List index 3 is stored as 7703.
      h.BEZAHLTU = 7700 + typed.BEZAHLTU;
      h.AMERKUNG = e.subject.text;
      break;
    case kReceipt:
      h.BEZAHLTU = 2;
      h.EBETRAG = e.subject.value;
      break;
    default:
      h.RABATT = e.discount.value;
      h.SKONTO = e.skonto.value;
      // The cast can cut a long number; CheckSaveValues gets the uncut one beside this row.
      h.ZAHLUNGZ = int(e.paymentTerm.value);
      h.EBETRAG = typed.EBETRAG;
      h.SEBETRAG = typed.SEBETRAG;
      h.BEZAM = typed.BEZAM;
      h.GUELTIG = IsOfferType(typed.DOCTYPE) ? int(e.validity.value) : 0;
      h.ZEICHEN1 = typed.ZEICHEN1;
      break;
  }
  return h;
}

std::string SavedLogText(int type, const std::string& name1, const std::string& name2,
                         const std::string& name3) {
  // With all three names empty the log shows ''.
  const std::string& name = !name1.empty() ? name1 : !name2.empty() ? name2 : name3;
  return GetDocumentTypeName(type) + " an '" + name + "' wurde gespeichert";
}

}  // namespace kalvo
