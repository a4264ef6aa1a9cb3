#pragma once
// A product of the item line as a new record of the product table: the column list from the
// configured product column keys, the values from the line.
#include <optional>
#include <string>

#include "data/ColumnValueLists.h"

namespace kalvo {

struct ProductLineTexts {
  std::string quantity;  // "4 kg": the number, then the unit
  std::string number;
  std::string description;
  std::string vat;
  std::string price;     // with "g" or "G": the total price of the quantity
};

// The unit of a quantity text: the word after its leading number; empty when none follows, when
// the text has no leading number, or for a text of 60 characters or more.
std::string QuantityUnit(const std::string& quantity);

// Commas become points in quantity, VAT rate and price; a total price is divided by the
// quantity and written with EINZELPREISNACHKOMMASTELLEN decimals. Columns: the ID (empty value),
// the unit (the second ODBCPRSTUECK column, else the first), product number, description, VAT
// rate and price, each only when configured. nullopt with the refusal text for a total price
// with the quantity 0.
std::optional<ColumnValueLists> ComposeProductRecord(ProductLineTexts line, std::string& refusal);

}  // namespace kalvo
