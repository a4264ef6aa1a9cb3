#pragma once
// The item rows of a saved document: seven texts per line as the editor's grid (or the dunning
// run) hands them over, turned into the values and the INSERT of one line row.
#include <optional>
#include <string>

#include "data/SqlCommand.h"

namespace kalvo {

constexpr int kItemTextsPerLine = 7;  // quantity, KURZBEZ, BEZEICH, MWST, PREIS, total, STAFFEL

struct ItemRowValues {
  double quantity = 0.0;
  std::string unit;
  std::string KURZBEZ;
  std::string BEZEICH;
  double vat = 0.0;
  double price = 0.0;
  std::string STAFFEL;
};

// "2,5 Stk" -> 2.5 and "Stk"; "1,5kg" -> 1.5 and "kg"; a text of 60 or more characters keeps
// only its number.
void SplitQuantityText(const std::string& text, double& quantity, std::string& unit);
// texts points at the seven texts of one line; itemRowLines 1 takes the line breaks out of the
// designation.
ItemRowValues ParseItemRowTexts(const std::string* texts, int itemRowLines);
// The INSERT of one line row; stamp empty when the database writes PR_TIMESTAMP itself.
SqlCommand ItemRowInsert(const std::string& table, int documentId, const ItemRowValues& row,
                         const std::optional<std::string>& stamp);

}  // namespace kalvo
