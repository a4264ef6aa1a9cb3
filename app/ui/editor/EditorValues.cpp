/*
 * Gathers one header from the document's recipient, conditions and texts and from the grid totals,
 * leaving the document unchanged. Percentages, payment term and validity go on as they stand,
 * while the customer number and the two amounts are turned into numbers here.
 */
#include "app/ui/editor/EditorValues.h"

#include "app/editor/DocumentFields.h"
#include "app/editor/EditedDocument.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

EditorHeader EditorValues(const EditedDocument& document, int countryCode, const GridTotals& totals) {
  EditorHeader e;
  DocumentHeaderValues& h = e.record;
  const RecipientValues& r = document.Recipient();
  const ConditionValues& c = document.Conditions();
  h.DOCTYPE = document.Type();
  // Runs before the single assignments, so the country code set below has the last word.
  RecipientIntoRecord(r, h);
  h.LAND = countryCode;
  e.customerNumber = LeadingInteger(r.m_strCustomerNumber);
  e.subject = document.Texts().m_strSubject;
  h.SELDATUM = KeptSelectionDate(r.m_nAddressDate);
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
  // Both amounts are read from the texts passed in, so the caller must have calculated the totals
  // for the present rows.
  h.EBETRAG = ReadTypedNumber(totals.finalAmount);
  h.SEBETRAG = ReadTypedNumber(totals.skontoAmount);
  return e;
}

}  // namespace kalvo
