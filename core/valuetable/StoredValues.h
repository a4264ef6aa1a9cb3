#pragma once
// The choices a workstation remembers per profile in its value table (record N holds value N),
// and the program-wide variables they are loaded into. The printer names live with the other
// run state (Globals.h); values 20 and 22 go to the document values (DocumentValues.h).
#include <string>

namespace kalvo {

enum StoredValueNumber : int {
  kValueAddressSearchField = 1,
  kValueDefaultDiscount = 2,
  kValueDefaultSkonto = 3,
  kValueDefaultPaymentMethod = 4,
  kValueDefaultPaymentTerm = 5,
  kValuePrinter1Name = 6,
  kValuePrinter2Name = 7,
  kValuePrinter3Name = 8,
  kValuePrinter4Name = 9,
  kValueDuplexPrinting = 10,
  kValueDefaultDispatchWay = 11,
  kValueDefaultValidityDays = 12,
  kValueA4SlipPrinterName = 13,  // written, never loaded
  kValueDisplayPeriodFrom = 14,
  kValueDisplayPeriodTo = 15,
  kValueInvoiceSetTokens = 16,
  kValueShowTips = 17,
  kValuePrinter5Name = 18,
  kValuePrinter7Name = 19,
  kValueItemRowLines = 20,
  kValueHintsSwitch = 21,
  kValueGrossMode = 22,
  kValueExtendedProductInput = 23,
};
constexpr int kLoadedValueCount = 23;

struct StoredValues {
  std::string addressSearchField;
  std::string defaultDiscountText;  // "." as decimal sign
  std::string defaultSkontoText;
  std::string defaultPaymentMethod;  // index of the payment-method list, as text
  std::string defaultPaymentTermText;
  int duplexPrinting = 0;
  int defaultDispatchWay = 0;
  int defaultValidityDays = 0;
  int displayPeriodFrom = 0;  // YYYYMMDD
  int displayPeriodTo = 0;
  // Not in the table: the period applies to the document date DOCDATUM, else to the paid date
  // BEZAM. Each run starts with the document date.
  bool displayPeriodByDocDate = true;
  std::string invoiceSetTokens;  // print tokens with copy counts
  int showTips = 0;
  int hintsSwitch = 0;
  int extendedProductInput = 0;  // 1 on; the table stores 1 for "switched off"
};
StoredValues& Stored();

// Puts value n, as read from the table (blanks around it removed), into its variable by the
// value's rule; returns the text's decimal value.
long ApplyStoredValue(int n, const std::string& text);

}  // namespace kalvo
