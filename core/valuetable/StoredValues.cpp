#include "core/valuetable/StoredValues.h"

#include <iterator>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/WorkDocumentValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

struct LoadRule {
  int n;
  void (*load)(const std::string& text, long number);
};

// One rule per value, in table order; value 13 is stored for others and loads nothing.
const LoadRule kRules[] = {
    {kValueAddressSearchField,
     [](const std::string& t, long) {
       Stored().AddressSearchField = t.empty() ? "SUCHBEGRIFF" : t;
     }},
    {kValueDefaultDiscount, [](const std::string& t, long) { Stored().DefaultDiscountText = t; }},
    {kValueDefaultSkonto, [](const std::string& t, long) { Stored().DefaultSkontoText = t; }},
    {kValueDefaultPaymentMethod,
     [](const std::string& t, long) { Stored().DefaultPaymentMethod = t; }},
    {kValueDefaultPaymentTerm,
     [](const std::string& t, long) { Stored().DefaultPaymentTermText = t; }},
    {kValuePrinter1Name, [](const std::string& t, long) { State().Printer1Name = t; }},
    {kValuePrinter2Name, [](const std::string& t, long) { State().Printer2Name = t; }},
    {kValuePrinter3Name, [](const std::string& t, long) { State().Printer3Name = t; }},
    {kValuePrinter4Name, [](const std::string& t, long) { State().Printer4Name = t; }},
    // A stored duplex value means the printer dialog was used: no e-mail dialog then.
    {kValueDuplexPrinting,
     [](const std::string&, long v) {
       Stored().DuplexPrinting = int(v);
       Config().EMAILDIALOG = 0;
     }},
    {kValueDefaultDispatchWay,
     [](const std::string&, long v) { Stored().DefaultDispatchWay = int(v); }},
    {kValueDefaultValidityDays,
     [](const std::string&, long v) { Stored().DefaultValidityDays = int(v); }},
    {kValueA4SlipPrinterName, [](const std::string&, long) {}},
    {kValueDisplayPeriodFrom,
     [](const std::string&, long v) { Stored().DisplayPeriodFrom = v == 0 ? 20000101 : int(v); }},
    {kValueDisplayPeriodTo,
     [](const std::string&, long v) { Stored().DisplayPeriodTo = v == 0 ? 20400101 : int(v); }},
    {kValueInvoiceSetTokens, [](const std::string& t, long) { Stored().InvoiceSetTokens = t; }},
    {kValueShowTips,
     [](const std::string& t, long v) { Stored().ShowTips = t.empty() ? 1 : int(v); }},
    {kValuePrinter5Name, [](const std::string& t, long) { State().Printer5Name = t; }},
    {kValuePrinter7Name, [](const std::string& t, long) { State().Printer7Name = t; }},
    {kValueItemRowLines,
     [](const std::string&, long v) {
       DocValues().ItemRowLines = v == 0 ? Config().PRODUKTZEILEN : int(v);
     }},
    {kValueHintsSwitch, [](const std::string&, long v) { Stored().HintsSwitch = int(v); }},
    // Until the conditions dialog stored a choice, a document's prices include VAT when the
    // product prices do.
    {kValueGrossMode,
     [](const std::string& t, long v) {
       DocValues().GrossMode = t.empty() ? (Config().ODBCPRINKLMWST != 0 ? 1 : 0) : int(v);
     }},
    {kValueExtendedProductInput,
     [](const std::string&, long v) { Stored().ExtendedProductInput = v == 0 ? 1 : 0; }},
};
static_assert(std::size(kRules) == kLoadedValueCount);

}  // namespace

long ApplyStoredValue(int n, const std::string& text) {
  long number = long(LeadingInteger(text));
  for (const auto& rule : kRules) {
    if (rule.n == n) {
      rule.load(text, number);
      break;
    }
  }
  return number;
}

}  // namespace kalvo
