#include "app/ui/EditorValues.h"

#include "app/ui/CKentoDlg.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

EditorSaveValues EditorValues(CKentoDlg& dlg) {
  EditorSaveValues v;
  v.type = dlg.DocumentType;
  v.name1 = dlg.m_strRecipient2;
  v.name2 = dlg.m_strRecipient3;
  v.name3 = dlg.m_strRecipient1;  // "z. Hd."
  v.street = dlg.m_strStreet;
  v.postcode = dlg.m_strPostcode;
  v.town = dlg.m_strTown;
  v.country = dlg.GetCountryCode();
  v.customerNumber = LeadingInteger(dlg.m_strCustomerNumber);
  v.subject = dlg.m_strSubject;
  v.email = dlg.m_strEmail;
  v.mobile = dlg.m_strMobile;
  v.fax = dlg.m_strFax;
  v.phone = dlg.m_strPhone;
  v.title = dlg.m_strTitle;
  v.firstName = dlg.m_strFirstName;
  v.surname = dlg.m_strSurname;
  v.personalSalutation = dlg.m_strPersonalSalutation;
  v.selectionDateText = dlg.m_nAddressDate != 0 ? FormatDateText(dlg.m_nAddressDate, 0) : std::string();
  v.vars = dlg.m_astrVar;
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
