/*
 * Settles role, slip flag, mode and payment kind step by step, where a later step overwrites an
 * earlier one: payment kind, e-mail dispatch, output mode, then fax dispatch. Two cases end early
 * with output set to false: a slip-only credit note, silently, and an invalid payment kind, with a
 * message.
 */
#include "output/OutputPlan.h"

#include "documents/DocumentRecord.h"
#include "output/OutputState.h"

namespace kalvo {

int FirstPageSlipFlag(int type, int mode, int planSlipFlag) {
  // Every known type is drawn; a cancellation invoice like an invoice.
  if (!IsKnownDocumentType(type)) return -1;
  // The plan's flag is ignored here, so a dunning letter in the with-slip mode still gets 0.
  if (IsDunningLetterType(type)) return mode == kModeSlipOnly ? 1 : 0;
  return planSlipFlag;
}

OutputPlan PlanOutput(const DocumentRecord& doc, const OutputPlanInputs& in) {
  OutputPlan plan;
  plan.mode = in.mode;
  const int type = doc.DOCTYPE;
  const bool creditNote = type == kInvoice && doc.total < 0;
  // A credit note has no payment slip to print.
  if (creditNote && in.mode == kModeSlipOnly) {
    plan.output = false;
    return plan;
  }

  // 7703 becomes 3; 7777 becomes 77 and then, except for correspondence, the default kind. The
  // range check below sees the replaced value, so a default outside 0 to 11 is refused too.
  int kind = doc.BEZAHLTU;
  if (type == kCancellationInvoice || doc.STORNO != 0)
    kind = 1;
  else if (kind > 7700)
    kind -= 7700;
  if (!IsCorrespondenceType(type) && kind == 77) kind = in.defaultPaymentKind;
  plan.paymentKind = kind;

  // This choice lasts only in the by-document mode, as the switch below resets role and flag for
  // the other named modes.
  if (kind == 0) {
    if (type == kInvoice && !creditNote) {
      plan.role = 2;
      plan.slipFlag = 1;
    }
  } else if (kind < 1 || kind > 11) {
    if (!IsCorrespondenceType(type)) {
      plan.output = false;
      plan.message = "Ungültige Bezahltüber-Variante!";
      return plan;
    }
  }

  if (doc.AUSGABE == 0 && doc.VERSAND == kDispatchEmail && in.mode != kModePreview &&
      in.mode != kModeSlipOnly) {
    plan.mode = kModePdf;
    plan.forcedPdf = true;
  }

  switch (plan.mode) {
    case kModeWithSlip:
    case kModeSlipOnly:
      plan.role = 2;
      plan.slipFlag = 1;
      if (in.accountActive && in.slipType == 1) plan.printerName = in.a4SlipPrinterName;
      break;
    case kModeWithoutSlip:
    case kModePrintDialog:
    case kModePreview:
      plan.role = 1;
      plan.slipFlag = 0;
      break;
    case kModePdf:
      plan.role = in.copyOutput ? 5 : 4;
      plan.slipFlag = 0;
      break;
    case kModeFax:
      plan.role = 7;
      plan.slipFlag = 0;
      break;
    default:
      break;
  }

  // Fax dispatch comes last so that it overrides the role of every mode; plan.mode itself stays
  // unchanged.
  if (doc.VERSAND == kDispatchFax) {
    plan.role = 7;
    plan.printerName.clear();
    plan.slipFlag = 0;
  } else if (plan.slipFlag == 1 && in.accountActive && in.slipType == 1) {
    plan.printerName = in.a4SlipPrinterName;
  }
  return plan;
}

}  // namespace kalvo
