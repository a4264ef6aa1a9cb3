#include "documents/SaveHeader.h"

#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "platform/Decimal.h"

namespace kalvo {

bool HasSideText(int type) { return IsTextDocumentType(type); }
bool HasNoItemRows(int type) { return IsCorrespondenceType(type); }

std::string ApplyPaymentTermRule(int type, const std::string& term) {
  if (type != kManualDunning && LeadingInteger(term) > 730) return "0";
  return term;
}

double ReadTypedNumber(const std::string& text) { return LeadingDecimal(ReplaceAll(Trim(text), ",", ".")); }

DocumentHeaderValues BuildSaveHeader(const EditorSaveValues& v) {
  DocumentHeaderValues h;
  h.ID = v.id;
  h.DOCTYPE = v.type;
  h.NAME1 = v.name1, h.NAME2 = v.name2, h.NAME3 = v.name3;
  h.STRASSE = v.street;
  h.LAND = v.country;
  h.PLZ = v.postcode, h.ORT = v.town;
  h.UID = v.uid;
  h.KUNDENNR = static_cast<int>(v.customerNumber);
  h.REFERENZ = v.reference;
  h.BEARBEITER = v.clerk;
  h.EMAIL = v.email, h.HANDY = v.mobile, h.FAX = v.fax, h.TELEFON = v.phone;
  h.TITEL = v.title, h.VORNAME = v.firstName, h.ZUNAME = v.surname;
  h.PERSANREDE = v.personalSalutation;
  h.SelectionDateText = v.selectionDateText;
  h.VAR1 = v.vars[0], h.VAR2 = v.vars[1], h.VAR3 = v.vars[2], h.VAR4 = v.vars[3], h.VAR5 = v.vars[4];
  h.DOCZEIT = v.time;
  h.DOCDATUM = v.documentDate;
  h.DOCNR = v.docNr;
  h.NUM1 = v.productRowLines;
  switch (v.type) {
    case kSms:
      h.BEZAHLTU = 9999;
      h.VERSAND = 4;
      break;
    case kEmail:
      h.BEZAHLTU = 8888;
      h.VERSAND = 3;
      h.AMERKUNG = v.subject;
      break;
    case kLetter:
      h.BEZAHLTU = 7700 + v.paymentMethod;
      h.VERSAND = v.dispatch;
      h.AMERKUNG = v.subject;
      break;
    case kReceipt:
      h.BEZAHLTU = 2;
      h.EBETRAG = ReadTypedNumber(v.subject);
      h.VERSAND = v.dispatch;
      break;
    default:
      h.RABATT = ReadTypedNumber(v.discount);
      h.SKONTO = ReadTypedNumber(v.skonto);
      h.BEZAHLTU = v.paymentMethod;
      h.ZAHLUNGZ = int(LeadingInteger(v.paymentTerm));
      h.EBETRAG = v.finalAmount;
      h.SEBETRAG = v.skontoAmount;
      h.BEZAM = v.paidDate;
      h.VERSAND = v.dispatch;
      h.GUELTIG = IsOfferType(v.type) ? int(LeadingInteger(v.validity)) : 0;
      h.ZEICHEN1 = v.vatTotal;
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
