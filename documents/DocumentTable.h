#pragma once
// Rows of the document tables as a query delivers them: one text array per selected column,
// entry r of array c holding row r's value (NULL arrives as an empty text).
#include <string>
#include <vector>

namespace kalvo {

struct DocumentTable {
  int headerRows = 0;
  int lineRows = 0;
  std::vector<std::vector<std::string>> apHeaderData;  // in header select-list order
  std::vector<std::vector<std::string>>
      apLineData;  // ID ADRID KURZBEZ BEZEICH PREIS MWST MENGE MEINHEIT [STAFFEL]
  std::string firstValue;
};

// Header columns of a loaded document, in the order the loader selects them.
extern const char* const kLoadHeaderColumns[49];
extern const char* const kLoadLineColumns[9];

}  // namespace kalvo
