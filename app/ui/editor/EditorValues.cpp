#include "app/ui/editor/EditorValues.h"

#include "app/editor/EditedDocument.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

EditorHeader EditorValues(const EditedDocument& document, int countryCode, const GridTotals& totals) {
  EditorHeader e;
  DocumentHeaderValues& h = e.record;
  const RecipientValues& r = document.Recipient();
  const ConditionValues& c = document.Conditions();
  h.DOCTYPE = document.Type();
  h.NAME1 = r.m_strRecipient2;
  h.NAME2 = r.m_strRecipient3;
  h.NAME3 = r.m_strRecipient1;  // "z. Hd."
  h.STRASSE = r.m_strStreet;
  h.PLZ = r.m_strPostcode;
  h.ORT = r.m_strTown;
  h.LAND = countryCode;
  e.customerNumber = LeadingInteger(r.m_strCustomerNumber);
  e.subject = document.Texts().m_strSubject;
  h.EMAIL = r.m_strEmail;
  h.HANDY = r.m_strMobile;
  h.FAX = r.m_strFax;
  h.TELEFON = r.m_strPhone;
  h.TITEL = r.m_strTitle;
  h.VORNAME = r.m_strFirstName;
  h.ZUNAME = r.m_strSurname;
  h.PERSANREDE = r.m_strPersonalSalutation;
  h.SelectionDateText = r.m_nAddressDate != 0 ? FormatDateText(r.m_nAddressDate, 0) : std::string();
  std::string* vars[] = {&h.VAR1, &h.VAR2, &h.VAR3, &h.VAR4, &h.VAR5};
  for (size_t i = 0; i < std::size(vars); ++i) *vars[i] = r.m_astrVar[i];
  e.discount = c.m_strDiscountPercent;
  e.skonto = c.m_strSkontoPercent;
  h.BEZAHLTU = c.m_nPaymentMethod;
  e.paymentTerm = c.m_strPaymentTerm;
  h.VERSAND = c.m_nDispatchWay;
  e.validity = c.m_strValidity;
  h.REFERENZ = c.m_strReference;
  h.UID = c.m_strVatId;
  h.BEARBEITER = c.m_strClerk;
  h.NUM1 = c.m_nItemRowLines;
  h.EBETRAG = ReadTypedNumber(totals.finalAmount);
  h.SEBETRAG = ReadTypedNumber(totals.skontoAmount);
  return e;
}

}  // namespace kalvo
