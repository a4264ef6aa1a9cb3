#include "app/ui/EditorValues.h"

#include "app/ui/CKentoDlg.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

EditorSaveValues EditorValues(CKentoDlg& dlg) {
  EditorSaveValues v;
  const RecipientValues& r = dlg.Recipient().Values();
  v.type = dlg.DocumentType;
  v.name1 = r.m_strRecipient2;
  v.name2 = r.m_strRecipient3;
  v.name3 = r.m_strRecipient1;  // "z. Hd."
  v.street = r.m_strStreet;
  v.postcode = r.m_strPostcode;
  v.town = r.m_strTown;
  v.country = dlg.Recipient().CountryCode();
  v.customerNumber = LeadingInteger(r.m_strCustomerNumber);
  v.subject = dlg.m_strSubject;
  v.email = r.m_strEmail;
  v.mobile = r.m_strMobile;
  v.fax = r.m_strFax;
  v.phone = r.m_strPhone;
  v.title = r.m_strTitle;
  v.firstName = r.m_strFirstName;
  v.surname = r.m_strSurname;
  v.personalSalutation = r.m_strPersonalSalutation;
  v.selectionDateText = r.m_nAddressDate != 0 ? FormatDateText(r.m_nAddressDate, 0) : std::string();
  v.vars = r.m_astrVar;
  v.discount = dlg.m_strDiscountPercent;
  v.skonto = dlg.m_strSkontoPercent;
  v.paymentMethod = dlg.m_nPaymentMethod;
  v.paymentTerm = dlg.m_strPaymentTerm;
  v.dispatch = dlg.m_nDispatchWay;
  v.validity = dlg.m_strValidity;
  v.reference = dlg.m_strReference;
  v.uid = dlg.m_strVatId;
  v.clerk = dlg.m_strClerk;
  v.productRowLines = dlg.m_nItemRowLines;
  v.finalAmount = ReadTypedNumber(dlg.ItemGrid()->Totals().finalAmount);
  v.skontoAmount = ReadTypedNumber(dlg.ItemGrid()->Totals().skontoAmount);
  return v;
}

}  // namespace kalvo
