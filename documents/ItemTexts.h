#pragma once
// A designation with more text lines than one item row shows is split over several rows before
// the lines are stored or printed: the first row keeps the item, each further row carries a text
// part and the VAT rate. Markers at the start of each part tell the rows apart.
#include <string>
#include <vector>

namespace kalvo {

struct ItemLine;

// What a split did: a count as each function says, and the notes for the user in order (a part
// longer than its column, whose text is kept whole all the same). Nothing is shown.
struct [[nodiscard]] SplitRows {
  size_t count = 0;
  std::vector<std::string> messages;
};

// The editor's lines as saving hands them; a further row holds its text part and the VAT rate
// only. count: the rows inserted.
SplitRows StoreProductTextLines(std::vector<ItemLine>& lines);
// Splits the line at the index; count: the rows inserted after it.
SplitRows SplitItemLine(std::vector<ItemLine>& lines, size_t at);

// Line column arrays as the document table holds them (0 ID, 1 ADRID, 2 KURZBEZ, 3 BEZEICH,
// 4 PREIS, 5 MWST, 6 MENGE, 7 MEINHEIT). count: the final row count.
SplitRows StoreProductTextLines2(std::vector<std::vector<std::string>>& columns,
                                 int columnCount = 8);
// Splits one row; count: the rows inserted after it.
SplitRows SplitProductTextRows2(std::vector<std::vector<std::string>>& columns, size_t row);

}  // namespace kalvo
