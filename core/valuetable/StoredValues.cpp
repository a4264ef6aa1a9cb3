/*
 * Turns the text of a value-table record into a program variable. ApplyStoredValue takes the
 * number from the text, looks up the value's rule and calls it with both. The rules write to the
 * stored values, the run state, the document values and the configuration, and some put a default
 * in place of empty or zero input. LoadStoredValue passes an empty text for a record it cannot
 * read, so those defaults apply then too.
 */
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
  // Gets the text beside its number, so a rule can tell an empty record from a stored 0.
  void (*load)(const std::string& text, long number);
};

// One rule per value, in table order; value 13 is stored for others and loads nothing.
const LoadRule kRules[] = {
    {kValueAddressSearchField,
     [](const std::string& t, long) {
       Stored().addressSearchField = t.empty() ? "SUCHBEGRIFF" : t;
     }},
    {kValueDefaultDiscount, [](const std::string& t, long) { Stored().defaultDiscountText = t; }},
    {kValueDefaultSkonto, [](const std::string& t, long) { Stored().defaultSkontoText = t; }},
    {kValueDefaultPaymentMethod,
     [](const std::string& t, long) { Stored().defaultPaymentMethod = t; }},
    {kValueDefaultPaymentTerm,
     [](const std::string& t, long) { Stored().defaultPaymentTermText = t; }},
    {kValuePrinter1Name, [](const std::string& t, long) { State().printer1Name = t; }},
    {kValuePrinter2Name, [](const std::string& t, long) { State().printer2Name = t; }},
    {kValuePrinter3Name, [](const std::string& t, long) { State().printer3Name = t; }},
    {kValuePrinter4Name, [](const std::string& t, long) { State().printer4Name = t; }},
    // A stored duplex value means the printer dialog was used: no e-mail dialog then.
    {kValueDuplexPrinting,
     [](const std::string&, long v) {
       Stored().duplexPrinting = int(v);
       Config().EMAILDIALOG = 0;
     }},
    {kValueDefaultDispatchWay,
     [](const std::string&, long v) { Stored().defaultDispatchWay = int(v); }},
    {kValueDefaultValidityDays,
     [](const std::string&, long v) { Stored().defaultValidityDays = int(v); }},
    {kValueA4SlipPrinterName, [](const std::string&, long) {}},
    {kValueDisplayPeriodFrom,
     [](const std::string&, long v) { Stored().displayPeriodFrom = v == 0 ? 20000101 : int(v); }},
    {kValueDisplayPeriodTo,
     [](const std::string&, long v) { Stored().displayPeriodTo = v == 0 ? 20400101 : int(v); }},
    {kValueInvoiceSetTokens, [](const std::string& t, long) { Stored().invoiceSetTokens = t; }},
    {kValueShowTips,
     [](const std::string& t, long v) { Stored().showTips = t.empty() ? 1 : int(v); }},
    {kValuePrinter5Name, [](const std::string& t, long) { State().printer5Name = t; }},
    {kValuePrinter7Name, [](const std::string& t, long) { State().printer7Name = t; }},
    {kValueItemRowLines,
     [](const std::string&, long v) {
       // The configured line count is copied at this moment, so the configuration must be filled
       // before this value is loaded.
       DocValues().itemRowLines = v == 0 ? Config().PRODUKTZEILEN : int(v);
     }},
    {kValueHintsSwitch, [](const std::string&, long v) { Stored().hintsSwitch = int(v); }},
    // Until the conditions dialog stored a choice, a document's prices include VAT when the
    // product prices do.
    {kValueGrossMode,
     [](const std::string& t, long v) {
       // Tests the text, not the number: a stored "0" stays 0 even when ODBCPRINKLMWST is set,
       // while an empty text then gives 1.
       DocValues().grossMode = t.empty() ? (Config().ODBCPRINKLMWST != 0 ? 1 : 0) : int(v);
     }},
    {kValueExtendedProductInput,
     [](const std::string&, long v) { Stored().extendedProductInput = v == 0 ? 1 : 0; }},
};
// Compares counts only: a rule added without raising kLoadedValueCount stops the build, a wrong or
// repeated value number does not.
static_assert(std::size(kRules) == kLoadedValueCount);

}  // namespace

long ApplyStoredValue(int n, const std::string& text) {
  long number = long(LeadingInteger(text));
  for (const auto& rule : kRules) {
    // The first match ends the search; a number without a rule, such as 0, changes no variable but
    // still gets its decimal value returned.
    if (rule.n == n) {
      rule.load(text, number);
      break;
    }
  }
  return number;
}

}  // namespace kalvo
