#include "documents/SaveChecks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>

#include "documents/ItemLine.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// NUMERIC(15,2) of the amounts and NUMERIC(19,4) of the item values.
constexpr double kAmountLimit = 1e13;
constexpr double kItemLimit = 1e15;
constexpr int kLastPaymentMethod = 11;  // "PayPal"
constexpr int kDefaultPaymentMethod = 77;  // the store puts the profile's default in its place
constexpr int kLastDispatchWay = 8;        // "PosvarraFE"; -1 when none is chosen
constexpr int kLongestPaymentTerm = 730;
constexpr int kLongestValidity = 9999;


constexpr size_t kShownCharacters = 40;

std::string Refusal(const std::string& column, std::string value, const std::string& from,
                    const std::string& to) {
  // A value of thousands of digits would push the reason out of the message and the log.
  if (value.size() > kShownCharacters) value = value.substr(0, kShownCharacters) + "...";
  return "Das Dokument wurde nicht gespeichert: Der Wert '" + value + "' für " + column +
         " liegt außerhalb des zulässigen Bereichs von " + from + " bis " + to + "!";
}

std::string Text(double x) {
  if (std::isfinite(x) && std::fabs(x) < kItemLimit) return FormatNumber(x, -6);
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

// A typed number (decimal comma allowed); nullopt when it does not fit a double at all.
std::optional<double> Typed(const std::string& text) {
  return LeadingDecimalChecked(ReplaceAll(Trim(text), ",", "."));
}

struct NumberCheck {
  const char* column;
  bool (*applies)(int type);
  std::function<std::optional<double>(const EditorHeader&, const DocumentHeaderValues&)> value;
  std::function<std::string(const EditorHeader&, const DocumentHeaderValues&)> shown;
  double min, max;
};

bool Always(int) { return true; }
bool WithConditions(int type) { return !IsTextDocumentType(type); }
bool WithSkonto(int type) { return !IsTextDocumentType(type) && type != kManualDunning; }
bool WithPaymentTerm(int type) { return !IsTextDocumentType(type) && type != kManualDunning; }
bool WithValidity(int type) { return IsOfferType(type); }

// One row per stored value that a code or a column width bounds.
const std::vector<NumberCheck>& Checks() {
  using V = EditorHeader;
  using H = DocumentHeaderValues;
  static const std::vector<NumberCheck> checks = {
      {"KUNDENNR", Always, [](const V& v, const H&) { return double(v.customerNumber); },
       [](const V& v, const H&) { return std::to_string(v.customerNumber); }, 0, INT32_MAX},
      {"RABATT", WithConditions, [](const V& v, const H&) { return Typed(v.discount); },
       [](const V& v, const H&) { return v.discount; }, -100, 100},
      {"SKONTO", WithSkonto, [](const V& v, const H&) { return Typed(v.skonto); },
       [](const V& v, const H&) { return v.skonto; }, 0, 100},
      {"ZAHLUNGZ", WithPaymentTerm,
       [](const V& v, const H&) { return double(LeadingInteger(v.paymentTerm)); },
       [](const V& v, const H&) { return v.paymentTerm; }, 0, kLongestPaymentTerm},
      {"GUELTIG", WithValidity,
       [](const V& v, const H&) { return double(LeadingInteger(v.validity)); },
       [](const V& v, const H&) { return v.validity; }, 0, kLongestValidity},
      {"VERSAND", Always, [](const V&, const H& h) { return double(h.VERSAND); },
       [](const V&, const H& h) { return std::to_string(h.VERSAND); }, -1, kLastDispatchWay},
      {"EBETRAG", Always, [](const V&, const H& h) { return h.EBETRAG; },
       [](const V&, const H& h) { return Text(h.EBETRAG); }, -kAmountLimit, kAmountLimit},
      {"SEBETRAG", Always, [](const V&, const H& h) { return h.SEBETRAG; },
       [](const V&, const H& h) { return Text(h.SEBETRAG); }, -kAmountLimit, kAmountLimit},
  };
  return checks;
}

// The payment method is a list index (-1 when none is chosen); letters store it with 7700 added,
// and 77 stands for the profile's default.
std::optional<std::string> CheckPaymentMethod(const EditorHeader& v) {
  const int type = v.record.DOCTYPE;
  if (IsElectronicMessageType(type) || type == kReceipt) return std::nullopt;
  const int m = v.record.BEZAHLTU;
  if ((m >= -1 && m <= kLastPaymentMethod) || m == kDefaultPaymentMethod) return std::nullopt;
  return Refusal("BEZAHLTU", std::to_string(m), "0", std::to_string(kLastPaymentMethod));
}

// Quantity, VAT rate and price of every grid row; a dunning letter's rows carry an invoice's
// date and payment term there, which only have to fit the column.
std::optional<std::string> CheckItemRows(int type, const std::vector<ItemLine>& lines) {
  struct Column {
    std::string ItemLine::*text;
    const char* name;
    double min, max;
  };
  const bool dunning = IsDunningLetterType(type);
  const Column columns[] = {
      {&ItemLine::QuantityText, "MENGE", -kItemLimit, kItemLimit},
      {&ItemLine::VatText, "MWST", dunning ? -kItemLimit : 0.0, dunning ? kItemLimit : 100.0},
      {&ItemLine::PriceText, "PREIS", -kItemLimit, kItemLimit},
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    for (const Column& c : columns) {
      const std::string& text = lines[k].*c.text;
      std::optional<double> value = Typed(text);
      if (value && *value >= c.min && *value <= c.max) continue;
      return Refusal(std::string(c.name) + " (Zeile " + std::to_string(k + 1) + ")", text,
                     Text(c.min), Text(c.max));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckSaveValues(const EditorHeader& values,
                                           const DocumentHeaderValues& header,
                                           const std::vector<ItemLine>& lines) {
  for (const NumberCheck& c : Checks()) {
    if (!c.applies(values.record.DOCTYPE)) continue;
    std::optional<double> value = c.value(values, header);
    if (value && std::isfinite(*value) && *value >= c.min && *value <= c.max) continue;
    return Refusal(c.column, c.shown(values, header), Text(c.min), Text(c.max));
  }
  if (auto refused = CheckPaymentMethod(values)) return refused;
  return CheckItemRows(values.record.DOCTYPE, lines);
}

}  // namespace kalvo
