#pragma once
// The item rows of a saved document: the lines as the editor's grid (or the dunning run) hands
// them over, their numbers read, turned into the values and the INSERT of one line row.
#include <optional>
#include <string>

#include "data/SqlCommand.h"
#include "documents/ItemLine.h"

namespace kalvo {

struct ItemRowValues {
  double quantity = 0.0;
  std::string unit;
  std::string KURZBEZ;
  std::string BEZEICH;
  double vat = 0.0;
  double price = 0.0;
  std::string STAFFEL;
};

// The stored values of a line whose numbers are read (ReadLineNumbers); itemRowLines 1 takes the
// line breaks out of the designation. The line total follows from price and quantity and is not
// stored.
ItemRowValues StoredItemRow(const ItemLine& line, int itemRowLines);
// The INSERT of one line row; stamp empty when the database writes PR_TIMESTAMP itself.
SqlCommand ItemRowInsert(const std::string& table, int documentId, const ItemRowValues& row,
                         const std::optional<std::string>& stamp);

}  // namespace kalvo
