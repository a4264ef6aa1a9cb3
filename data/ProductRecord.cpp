/*
 * Turns the texts of an item line into two parallel lists, columns and values, for a new product
 * record. Decimal commas are replaced first, because the division of a total price and the scan
 * for the unit both read the quantity with a point. NumberEnd finds where the quantity's number
 * stops, and QuantityUnit takes the word behind it.
 */
#include "data/ProductRecord.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/config/ConfigValues.h"
#include "data/CommaParts.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where a leading number as the C library scans it ends; npos when there is none.
size_t NumberEnd(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // A sign or a point alone is no number, but ".5" and "5." both are.
  if (digits == 0) return std::string::npos;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // An exponent counts only when a digit follows it: "2e3 kg" ends after "2e3", while "4east"
    // ends after "4" and keeps "east" as its unit.
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

std::string QuantityUnit(const std::string& quantity) {
  if (Cp1252Length(quantity) >= 60) return {};
  size_t i = NumberEnd(quantity);
  if (i == std::string::npos) return {};
  while (i < quantity.size() && IsBlank(quantity[i])) ++i;
  // The blank before the unit is optional and the next blank ends it: "4kg" and "4 kg netto" both
  // give "kg".
  size_t end = i;
  while (end < quantity.size() && !IsBlank(quantity[end])) ++end;
  return quantity.substr(i, end - i);
}

std::optional<ColumnValueLists> ComposeProductRecord(ProductLineTexts line, std::string& refusal) {
  const ConfigValues& c = Config();
  // The line was passed by value, so these changes do not reach the caller's texts.
  for (std::string* s : {&line.quantity, &line.vat, &line.price}) *s = WithDecimalPoint(*s);
  if (line.price.find_first_of("gG") != std::string::npos) {
    std::string total = ReplaceAll(ReplaceAll(line.price, "g", ""), "G", "");
    double quantity = LeadingDecimal(line.quantity);
    // Has to come before the division below. The refusal text is written only here and stays
    // untouched on success.
    if (quantity == 0) {
      refusal = "Ein Gesamtpreis kann nicht auf die Menge 0 aufgeteilt werden! Bitte geben Sie "
                "die Menge ein.";
      return std::nullopt;
    }
    // "12.50g" for "4 kg" gives 12.5 / 4 = 3.125, then written with the configured number of
    // decimals.
    line.price = FormatFixed(LeadingDecimal(total) / quantity, c.EINZELPREISNACHKOMMASTELLEN);
  }
  std::string unitColumn = SecondCommaPart(c.ODBCPRSTUECK);
  if (unitColumn.empty()) unitColumn = FirstCommaPart(c.ODBCPRSTUECK);

  ColumnValueLists out;
  // The ID value goes only with its column, so every later value stays beside its own column.
  const std::pair<std::string, std::string> rows[] = {
      {FirstCommaPart(c.ODBCPRID), ""},
      {unitColumn, QuantityUnit(line.quantity)},
      {FirstCommaPart(c.ODBCPRKURZBEZ), line.number},
      {FirstCommaPart(c.ODBCPRBEZ), line.description},
      {FirstCommaPart(c.ODBCPRMWST), line.vat},
      {FirstCommaPart(c.ODBCPRPREIS), line.price},
  };
  for (const auto& [column, value] : rows) {
    // Column and value are skipped together, so both lists keep the same length. With no column
    // configured they come back empty, which is not a refusal.
    if (column.empty()) continue;
    out.columns.push_back(column);
    out.values.push_back(value);
  }
  return out;
}

}  // namespace kalvo
