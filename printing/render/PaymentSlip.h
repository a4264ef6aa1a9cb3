#pragma once
// The payment slip ("Zahlschein") of a document: printed into the slip area of page 1 (A4
// form) or onto the A3 form, in page positions below the page frame's top.
namespace kalvo {

struct DocumentRecord;
struct PageJob;

// The form for bank codes of at most six characters, with the code line and the "004" mark.
void PrintPaymentSlipMultiLine(const PageJob& job);
// The form for longer bank codes; no code line.
void PrintPaymentSlipSingleLine(const PageJob& job);
// The form the configured bank code calls for, for the job's document on its page. Neither
// form prints for a negative amount: a credit note is paid out, not paid in.
void PrintPaymentSlip(const PageJob& job);

// The amount the slip carries: the final amount of an invoice, EBETRAG of any other document.
double SlipAmount(const DocumentRecord& d);

}  // namespace kalvo
