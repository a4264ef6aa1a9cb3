/*
 * Cuts designations with more text lines than a row may hold into marked parts and inserts a row
 * for each further part. SplitDesignation does the cutting for two layouts: a vector of ItemLine,
 * and column arrays in which a row is one index across the columns. The functions for whole
 * documents walk the rows, call the single-row split and step over what it inserted.
 */
#include "documents/ItemTexts.h"

#include <algorithm>

#include "documents/DocumentValues.h"
#include "documents/ItemLine.h"
#include "core/TextHelpers.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

constexpr size_t kColDesignation = 3, kColRate = 5;    // in the line columns
constexpr size_t kMaxPartBytes = 250;                  // the BEZEICH column's width

enum class PartEnd { DropLastBreak, KeepLastBreak };

constexpr const char* kPartTooLong =
    "Möglicherweise konnte nicht der gesamte Produkttext gespeichert werden!\n\nBitte Überprüfen!";

// The parts of a designation, or none when it stays one row; a note for each part too long.
std::vector<std::string> SplitDesignation(const std::string& designation, PartEnd end,
                                          std::vector<std::string>& messages) {
  if (StartsWith(designation, kFirstPartMarker) || StartsWith(designation, kFurtherPartMarker))
    return {};  // already split
  std::vector<std::string> lines = SplitText(designation, "\n", true);
  // At least 1, since with 0 the loop below would never advance.
  const size_t perRow = size_t(std::max(1, DocValues().itemRowLines));
  if (lines.size() <= perRow) return {};

  auto makePart = [&](std::string_view marker, size_t from, size_t count) {
    std::string part(marker);
    for (size_t i = from; i < from + count; ++i) part += lines[i] + "\r\n";
    // The two bytes dropped are the "\r\n" just added; with one line per row the break stays in
    // either mode.
    if (end == PartEnd::DropLastBreak && perRow >= 2 && EndsWith(part, "\n"))
      part.resize(part.size() - 2);
    return part;
  };
  std::vector<std::string> parts{makePart(kFirstPartMarker, 0, perRow)};
  size_t next = perRow;
  bool fullPart = false;
  // With 3 lines per row, 7 lines give parts of 3, 3 and 1. 6 lines give 3 and 3 plus a part
  // holding only the marker, because the last part was full.
  while (next < lines.size()) {
    size_t count = std::min(perRow, lines.size() - next);
    parts.push_back(makePart(kFurtherPartMarker, next, count));
    fullPart = count == perRow;
    next += count;
  }
  if (fullPart) parts.emplace_back(kFurtherPartMarker);

  // The length measured includes the marker and the line breaks; a long part is reported but not
  // cut.
  for (const std::string& part : parts)
    if (Cp1252Length(part) > kMaxPartBytes) messages.emplace_back(kPartTooLong);
  return parts;
}

}  // namespace

SplitRows SplitItemLine(std::vector<ItemLine>& lines, size_t at) {
  SplitRows out;
  if (at >= lines.size()) return out;
  std::vector<std::string> parts =
      SplitDesignation(lines[at].BEZEICH, PartEnd::DropLastBreak, out.messages);
  if (parts.empty()) return out;
  lines[at].BEZEICH = parts[0];
  // A split yields at least two parts, so there is at least one further row here.
  std::vector<ItemLine> further(parts.size() - 1);
  for (size_t p = 1; p < parts.size(); ++p) {
    further[p - 1].BEZEICH = parts[p];
    // A further row must not open a VAT rate of its own.
    further[p - 1].vatText = lines[at].vatText;
    // ReadLineNumbers does not run on the new rows here, so the number and its flag are copied
    // along with the text.
    further[p - 1].MWST = lines[at].MWST;
    further[p - 1].unreadable.vat = lines[at].unreadable.vat;
  }
  lines.insert(lines.begin() + std::ptrdiff_t(at + 1), further.begin(), further.end());
  out.count = further.size();
  return out;
}

SplitRows StoreProductTextLines(std::vector<ItemLine>& lines) {
  SplitRows out;
  for (size_t i = 0; i < lines.size(); ++i) {
    SplitRows split = SplitItemLine(lines, i);
    out.count += split.count;
    // Steps over the inserted rows; the loop reads the size anew each time because the vector
    // grows.
    i += split.count;
    out.messages.insert(out.messages.end(), split.messages.begin(), split.messages.end());
  }
  return out;
}

SplitRows SplitProductTextRows2(std::vector<std::vector<std::string>>& columns, size_t row) {
  SplitRows out;
  if (columns.size() <= kColRate || row >= columns[kColDesignation].size()) return out;
  std::vector<std::string> parts =
      SplitDesignation(columns[kColDesignation][row], PartEnd::KeepLastBreak, out.messages);
  if (parts.empty()) return out;
  // Copied before the inserts below, which may move the column's strings.
  const std::string rate = row < columns[kColRate].size() ? columns[kColRate][row] : "";
  columns[kColDesignation][row] = parts[0];
  for (size_t p = 1; p < parts.size(); ++p) {
    size_t at = row + p;
    for (size_t c = 0; c < columns.size(); ++c) {
      auto& column = columns[c];
      std::string value = c == kColDesignation ? parts[p] : c == kColRate ? rate : "";
      // A column shorter than the insert position gets the value at its end, as inserting past the
      // end is undefined.
      column.insert(column.begin() + std::ptrdiff_t(std::min(at, column.size())), value);
    }
  }
  out.count = parts.size() - 1;
  return out;
}

SplitRows StoreProductTextLines2(std::vector<std::vector<std::string>>& columns, int columnCount) {
  // The split needs the VAT rate column, so there are at least 6 columns even when columnCount is
  // smaller.
  if (columns.size() < size_t(std::max(columnCount, int(kColRate) + 1)))
    columns.resize(size_t(std::max(columnCount, int(kColRate) + 1)));
  const size_t rows = columns[2].size();
  // Every column gets an entry per row, so inserted rows line up across the columns.
  for (auto& column : columns)
    if (column.size() < rows) column.resize(rows);
  SplitRows out;
  for (size_t r = 0; r < columns[2].size(); ++r) {
    SplitRows split = SplitProductTextRows2(columns, r);
    r += split.count;
    out.messages.insert(out.messages.end(), split.messages.begin(), split.messages.end());
  }
  // Counts all rows, not just the inserted ones: 2 rows of which one splits into 3 give 4.
  out.count = columns[2].size();
  return out;
}

}  // namespace kalvo
