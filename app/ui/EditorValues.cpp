/*
 * Collects the recipient block, the subject, the conditions and the grid's totals into one
 * EditorHeader. Values that belong to the record are written through h, the others directly into
 * e. It takes the values as they stand at the call.
 */
#include "app/ui/EditorValues.h"

#include "app/ui/CKentoDlg.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

EditorHeader EditorValues(CKentoDlg& dlg) {
  EditorHeader e;
  DocumentHeaderValues& h = e.record;
  const RecipientValues& r = dlg.Recipient().Values();
  h.DOCTYPE = dlg.DocumentType();
  h.NAME1 = r.m_strRecipient2;
  h.NAME2 = r.m_strRecipient3;
  h.NAME3 = r.m_strRecipient1;  // "z. Hd."
  h.STRASSE = r.m_strStreet;
  h.PLZ = r.m_strPostcode;
  h.ORT = r.m_strTown;
  h.LAND = dlg.Recipient().CountryCode();
  e.customerNumber = LeadingInteger(r.m_strCustomerNumber);
  e.subject = dlg.Document().Texts().m_strSubject;
  h.EMAIL = r.m_strEmail;
  h.HANDY = r.m_strMobile;
  h.FAX = r.m_strFax;
  h.TELEFON = r.m_strPhone;
  h.TITEL = r.m_strTitle;
  h.VORNAME = r.m_strFirstName;
  h.ZUNAME = r.m_strSurname;
  h.PERSANREDE = r.m_strPersonalSalutation;
  // A date of 0 stands for no date and gives an empty text instead of a formatted zero.
  h.SelectionDateText = r.m_nAddressDate != 0 ? FormatDateText(r.m_nAddressDate, 0) : std::string();
  // The pointer table lets separate fields be filled by index: m_astrVar[0] goes to VAR1,
  // m_astrVar[4] to VAR5.
  std::string* vars[] = {&h.VAR1, &h.VAR2, &h.VAR3, &h.VAR4, &h.VAR5};
  for (size_t i = 0; i < std::size(vars); ++i) *vars[i] = r.m_astrVar[i];
  e.discount = dlg.Conditions().Values().m_strDiscountPercent;
  e.skonto = dlg.Conditions().Values().m_strSkontoPercent;
  h.BEZAHLTU = dlg.Conditions().Values().m_nPaymentMethod;
  e.paymentTerm = dlg.Conditions().Values().m_strPaymentTerm;
  h.VERSAND = dlg.Conditions().Values().m_nDispatchWay;
  e.validity = dlg.Conditions().Values().m_strValidity;
  h.REFERENZ = dlg.Conditions().Values().m_strReference;
  h.UID = dlg.Conditions().Values().m_strVatId;
  h.BEARBEITER = dlg.Conditions().Values().m_strClerk;
  h.NUM1 = dlg.Conditions().Values().m_nItemRowLines;
  // Both amounts are parsed from the grid's total texts, so they are only as current as the last
  // calculation of the totals.
  h.EBETRAG = ReadTypedNumber(dlg.ItemGrid()->Totals().finalAmount);
  h.SEBETRAG = ReadTypedNumber(dlg.ItemGrid()->Totals().skontoAmount);
  return e;
}

}  // namespace kalvo
