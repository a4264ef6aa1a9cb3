#pragma once
// Document types, payment methods and dispatch ways: codes, names and letters.
#include <string>

namespace kalvo {

enum DocumentTypeCode : int {
  kInvoice = 0,
  kDunning1 = 1,
  kDunning2 = 2,
  kUnknownDocumentType = 3,  // no type of its own: what an out-of-range code is named as
  kSms = 4,
  kEmail = 5,
  kOffer = 6,
  kDeliveryNote = 7,
  kLetter = 8,
  kCostEstimate = 9,
  kCancellationInvoice = 10,
  kOrderConfirmation = 11,
  kDunning3 = 12,
  kReceipt = 13,
  kProformaInvoice = 14,
  kManualDunning = 15,
};
constexpr int kLastDocumentType = kManualDunning;

// The type's name, or with letterFlag its one-letter code.
std::string GetDocumentTypeName(int type, int letterFlag = 0);
// SMS, e-mail, letter and receipt: their body is a text of its own, kept in the document's side
// text file and paginated as text, instead of item rows.
bool IsTextDocumentType(int type);
// SMS, e-mail and letter: text documents without an amount, so no item rows, totals or payment.
bool IsCorrespondenceType(int type);
// SMS and e-mail: sent, never put on paper, so no dispatch way or page of their own.
bool IsElectronicMessageType(int type);
// The first, second and third dunning letter: they list open invoices, and their rate column
// holds payment days, not VAT. The manual dunning letter is written like an invoice.
bool IsDunningLetterType(int type);
// Offer and cost estimate: they carry a validity period.
bool IsOfferType(int type);
// A code the program writes (0 to kLastDocumentType, without the unknown one).
bool IsKnownDocumentType(int type);
// Inverse of the letter code: every letter a type produces maps back to that type (X is the
// manual dunning letter); other characters give 0.
int DocumentTypeFromLetter(char letter);
int DocumentTypeFromImageIndex(int index);
int GetDunningLevel(int type, int secondType = 0);
std::string GetPaymentMethodName(int code);
std::string GetDispatchWayName(int code, int outputFlag = 0, int copyFlag = 0);
std::string GetDocumentNumberLabel(int type, long long number);

}  // namespace kalvo
