#pragma once
// The product search: by product number or by description, by record ID, or the product with
// the highest product number. Found rows go through the configured field mapping into the
// product result lists. Terms are bound as parameters; the logs show them written in.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "data/FieldMapping.h"

namespace kalvo {

// The filter the item texts apply to each appended row when the search had no condition
// (number term, description term, the seven result lists); 1 keeps the row.
using ProductRowCheck = std::function<int(const std::string& numberTerm,
                                          const std::string& descriptionTerm,
                                          const std::array<std::vector<std::string>*, 7>& lists)>;

struct ProductSearchTerms {
  std::string number;       // compared with the first ODBCPRKURZBEZ column
  std::string description;  // LIKE on up to three ODBCPRBEZ columns, as given ("%abc%")
  std::string idFilter;     // not empty: exactly that record ID, the terms ignored
  bool lastNumber = false;  // the row with the highest product number
  ProductRowCheck rowCheck;
};

struct [[nodiscard]] ProductSearchResult {
  int found = 0;    // for lastNumber the ID of the first found row (0 when none), else rows read
  Outcome failure;  // the product data source or the statement failed; the command shows it
  SearchEnd end = SearchEnd::None;  // a configured field was missing: the command ends the program
};

// PRODUKTNREINDEUTIG decides whether the number compares with "=" or with LIKE. A failed
// statement fails with its text and the statement (logged). A configured field the result lacks
// is the failure, and the command ends the program as end says once it has shown it.
ProductSearchResult SearchProducts(const ProductSearchTerms& terms);

// Product numbers are unique and compared with "=" (the profile key is held inverted).
bool ProductNumbersUnique();

}  // namespace kalvo
