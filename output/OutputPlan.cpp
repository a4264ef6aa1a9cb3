#include "output/OutputPlan.h"

#include "documents/DocumentRecord.h"
#include "output/OutputState.h"

namespace kalvo {
namespace {

bool TextType(int type) { return type == 8 || type == 4 || type == 5; }
bool DunningType(int type) { return type == 1 || type == 2 || type == 12; }

}  // namespace

bool PrintableDocumentType(int type) { return type >= 0 && type <= 15 && type != 3; }

int FirstPageSlipFlag(int type, int mode, int planSlipFlag) {
  if (!PrintableDocumentType(type)) return -1;
  if (DunningType(type)) return mode == kModeSlipOnly ? 1 : 0;
  return planSlipFlag;
}

OutputPlan PlanOutput(const DocumentRecord& doc, const OutputPlanInputs& in) {
  OutputPlan plan;
  plan.mode = in.mode;
  const int type = doc.DOCTYPE;
  const bool creditNote = type == 0 && doc.Total < 0;
  // A credit note has no payment slip to print.
  if (creditNote && in.mode == kModeSlipOnly) {
    plan.output = false;
    return plan;
  }

  int kind = doc.BEZAHLTU;
  if (type == 10 || doc.STORNO != 0)
    kind = 1;
  else if (kind > 7700)
    kind -= 7700;
  if (!TextType(type) && kind == 77) kind = in.defaultPaymentKind;
  plan.paymentKind = kind;

  if (kind == 0) {
    if (type == 0 && !creditNote) {
      plan.role = 2;
      plan.slipFlag = 1;
    }
  } else if (kind < 1 || kind > 11) {
    if (!TextType(type)) {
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
