#include "documents/SaveChecks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <variant>

#include "core/NumberText.h"
#include "core/Vocabulary.h"
#include "documents/HeaderColumns.h"
#include "documents/ItemLine.h"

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

bool Always(int) { return true; }
bool WithConditions(int type) { return !IsTextDocumentType(type); }
bool WithSkonto(int type) { return !IsTextDocumentType(type) && type != kManualDunning; }
bool WithPaymentTerm(int type) { return !IsTextDocumentType(type) && type != kManualDunning; }
bool WithValidity(int type) { return IsOfferType(type); }

// Where the value of a column is checked: the editor's field as read, for a column that keeps
// only its number; else the column of the row as it would be stored.
using CheckedValue = std::variant<std::monostate, TypedNumber EditorHeader::*,
                                  TypedCount EditorHeader::*, long long EditorHeader::*>;

// A header column that a code or its width bounds, in the order they are checked.
struct ColumnLimit {
  const char* column;
  bool (*applies)(int type);
  double min, max;
  CheckedValue typed;
};

constexpr ColumnLimit kLimits[] = {
    {"KUNDENNR", Always, 0, INT32_MAX, &EditorHeader::customerNumber},
    {"RABATT", WithConditions, -100, 100, &EditorHeader::discount},
    {"SKONTO", WithSkonto, 0, 100, &EditorHeader::skonto},
    {"ZAHLUNGZ", WithPaymentTerm, 0, kLongestPaymentTerm, &EditorHeader::paymentTerm},
    {"GUELTIG", WithValidity, 0, kLongestValidity, &EditorHeader::validity},
    {"VERSAND", Always, -1, kLastDispatchWay, {}},
    {"EBETRAG", Always, -kAmountLimit, kAmountLimit, {}},
    {"SEBETRAG", Always, -kAmountLimit, kAmountLimit, {}},
};

struct Checked {
  std::optional<double> value;  // nullopt: no number at all
  std::string shown;
};

// A field is checked as read, quoted as typed; a stored column as it holds its value.
Checked ValueOf(const ColumnLimit& limit, const EditorHeader& editor, const DocumentHeaderValues& header) {
  if (const auto* number = std::get_if<TypedNumber EditorHeader::*>(&limit.typed)) {
    const TypedNumber& typed = editor.**number;
    return {typed.fits ? std::optional<double>(typed.value) : std::nullopt, typed.text};
  }
  if (const auto* count = std::get_if<TypedCount EditorHeader::*>(&limit.typed))
    return {double((editor.**count).value), (editor.**count).text};
  if (const auto* number = std::get_if<long long EditorHeader::*>(&limit.typed))
    return {double(editor.**number), std::to_string(editor.**number)};
  const HeaderColumn& column = *FindHeaderColumn(limit.column);
  if (const auto* member = std::get_if<int DocumentRecord::*>(&column.member))
    return {double(header.**member), std::to_string(header.**member)};
  const double amount = header.*std::get<double DocumentRecord::*>(column.member);
  return {amount, Text(amount)};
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

// Quantity, VAT rate and price of every grid row, as read from its texts; a dunning letter's
// rows carry an invoice's date and payment term there, which only have to fit the column.
std::optional<std::string> CheckItemRows(int type, const std::vector<ItemLine>& lines) {
  struct Column {
    double ItemLine::*value;
    bool UnreadableNumbers::*unreadable;
    std::string ItemLine::*text;
    const char* name;
    double min, max;
  };
  const bool dunning = IsDunningLetterType(type);
  const Column columns[] = {
      {&ItemLine::MENGE, &UnreadableNumbers::quantity, &ItemLine::quantityText, "MENGE",
       -kItemLimit, kItemLimit},
      {&ItemLine::MWST, &UnreadableNumbers::vat, &ItemLine::vatText, "MWST",
       dunning ? -kItemLimit : 0.0, dunning ? kItemLimit : 100.0},
      {&ItemLine::PREIS, &UnreadableNumbers::price, &ItemLine::priceText, "PREIS", -kItemLimit,
       kItemLimit},
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    const ItemLine& line = lines[k];
    for (const Column& c : columns) {
      const double value = line.*c.value;
      if (!(line.unreadable.*c.unreadable) && value >= c.min && value <= c.max) continue;
      return Refusal(std::string(c.name) + " (Zeile " + std::to_string(k + 1) + ")", line.*c.text,
                     Text(c.min), Text(c.max));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckSaveValues(const EditorHeader& values,
                                           const DocumentHeaderValues& header,
                                           const std::vector<ItemLine>& lines) {
  for (const ColumnLimit& limit : kLimits) {
    if (!limit.applies(values.record.DOCTYPE)) continue;
    const Checked checked = ValueOf(limit, values, header);
    const std::optional<double>& value = checked.value;
    if (value && std::isfinite(*value) && *value >= limit.min && *value <= limit.max) continue;
    return Refusal(limit.column, checked.shown, Text(limit.min), Text(limit.max));
  }
  if (auto refused = CheckPaymentMethod(values)) return refused;
  return CheckItemRows(values.record.DOCTYPE, lines);
}

}  // namespace kalvo
