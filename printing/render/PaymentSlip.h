#pragma once
// The payment slip ("Zahlschein") of a document: printed into the slip area of page 1 (A4
// form) or onto the A3 form, in page positions below the page frame's top.
#include <optional>

namespace kalvo {

struct DocumentRecord;
struct PageJob;

// The form for bank codes of at most six characters, with the code line and the "004" mark.
void PrintPaymentSlipMultiLine(PageJob& job);
// The form for longer bank codes; no code line.
void PrintPaymentSlipSingleLine(const PageJob& job);
// The form the configured bank code calls for, for the job's document on its page. Neither
// form prints for a negative amount: a credit note is paid out, not paid in.
void PrintPaymentSlip(PageJob& job);

// Where the slip's print lies on the sheet (1/10 mm from its top-left corner): the edges its
// texts start or end at. A side no text is aligned to is left at the other bound (right = left).
struct SlipBounds {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// nullopt when the job's slip prints nothing (a negative amount).
std::optional<SlipBounds> PaymentSlipBounds(const PageJob& job);

// The amount the slip carries: the final amount of an invoice, EBETRAG of any other document.
double SlipAmount(const DocumentRecord& d);

}  // namespace kalvo
