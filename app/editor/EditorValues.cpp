/*
 * Fills the header that saving and preview share from the recipient, the conditions, the texts and
 * the grid totals. Nothing is written back to the document.
 */
#include "app/editor/EditorValues.h"

#include "app/editor/DocumentFields.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorLines.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

EditorHeader EditorValues(const EditedDocument& document, int countryCode,
                          const GridTotals& totals) {
  EditorHeader e;
  DocumentHeaderValues& h = e.record;
  const RecipientValues& r = document.Recipient();
  const ConditionValues& c = document.Conditions();
  h.DOCTYPE = document.Type();
  RecipientIntoRecord(r, h);
  h.LAND = countryCode;
  e.customerNumber = LeadingInteger(r.customerNumber);
  e.subject = document.Texts().subject;
  // The address date passes through KeptSelectionDate instead of being copied directly.
  h.SELDATUM = KeptSelectionDate(r.addressDate);
  e.discount = c.discountPercent;
  e.skonto = c.skontoPercent;
  h.BEZAHLTU = c.paymentMethod;
  e.paymentTerm = c.paymentTerm;
  h.VERSAND = c.dispatchWay;
  e.validity = c.validity;
  h.REFERENZ = c.reference;
  h.UID = c.vatId;
  h.BEARBEITER = c.clerk;
  h.NUM1 = c.itemRowLines;
  // The totals arrive as display text and are read back into numbers, so they must be calculated
  // before this call.
  h.EBETRAG = ReadTypedNumber(totals.finalAmount);
  h.SEBETRAG = ReadTypedNumber(totals.skontoAmount);
  return e;
}

}  // namespace kalvo
