#include "documents/SaveHeader.h"

#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/Vocabulary.h"
#include "platform/Decimal.h"

namespace kalvo {

bool HasSideText(int type) { return IsTextDocumentType(type); }
bool HasNoItemRows(int type) { return IsCorrespondenceType(type); }

std::string ApplyPaymentTermRule(int type, const std::string& term) {
  if (type != kManualDunning && LeadingInteger(term) > 730) return "0";
  return term;
}

double ReadTypedNumber(const std::string& text) { return LeadingDecimal(WithDecimalPoint(Trim(text))); }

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
      h.AMERKUNG = e.subject;
      break;
    case kLetter:
      h.BEZAHLTU = 7700 + typed.BEZAHLTU;
      h.AMERKUNG = e.subject;
      break;
    case kReceipt:
      h.BEZAHLTU = 2;
      h.EBETRAG = ReadTypedNumber(e.subject);
      break;
    default:
      h.RABATT = ReadTypedNumber(e.discount);
      h.SKONTO = ReadTypedNumber(e.skonto);
      h.ZAHLUNGZ = int(LeadingInteger(e.paymentTerm));
      h.EBETRAG = typed.EBETRAG;
      h.SEBETRAG = typed.SEBETRAG;
      h.BEZAM = typed.BEZAM;
      h.GUELTIG = IsOfferType(typed.DOCTYPE) ? int(LeadingInteger(e.validity)) : 0;
      h.ZEICHEN1 = typed.ZEICHEN1;
      break;
  }
  return h;
}

std::string SavedLogText(int type, const std::string& name1, const std::string& name2,
                         const std::string& name3) {
  const std::string& name = !name1.empty() ? name1 : !name2.empty() ? name2 : name3;
  return GetDocumentTypeName(type) + " an '" + name + "' wurde gespeichert";
}

}  // namespace kalvo
