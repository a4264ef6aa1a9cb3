#include "documents/ItemTexts.h"

#include <algorithm>

#include "documents/DocumentValues.h"
#include "documents/ItemLine.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

constexpr size_t kColDesignation = 3, kColRate = 5;    // in the line columns
constexpr size_t kMaxPartBytes = 250;                  // the BEZEICH column's width

enum class PartEnd { DropLastBreak, KeepLastBreak };

// The parts of a designation, or none when it stays one row.
std::vector<std::string> SplitDesignation(const std::string& designation, PartEnd end) {
  if (StartsWith(designation, kFirstPartMarker) || StartsWith(designation, kFurtherPartMarker))
    return {};  // already split
  std::vector<std::string> lines = SplitText(designation, "\n", true);
  const size_t perRow = size_t(std::max(1, DocValues().ItemRowLines));
  if (lines.size() <= perRow) return {};

  auto makePart = [&](std::string_view marker, size_t from, size_t count) {
    std::string part(marker);
    for (size_t i = from; i < from + count; ++i) part += lines[i] + "\r\n";
    if (end == PartEnd::DropLastBreak && perRow >= 2 && EndsWith(part, "\n"))
      part.resize(part.size() - 2);
    return part;
  };
  std::vector<std::string> parts{makePart(kFirstPartMarker, 0, perRow)};
  size_t next = perRow;
  bool fullPart = false;
  while (next < lines.size()) {
    size_t count = std::min(perRow, lines.size() - next);
    parts.push_back(makePart(kFurtherPartMarker, next, count));
    fullPart = count == perRow;
    next += count;
  }
  if (fullPart) parts.emplace_back(kFurtherPartMarker);

  for (const std::string& part : parts)
    if (Cp1252Length(part) > kMaxPartBytes)
      ShowMessage(
          "Möglicherweise konnte nicht der gesamte Produkttext gespeichert werden!\n\n"
          "Bitte Überprüfen!");
  return parts;
}

}  // namespace

size_t SplitItemLine(std::vector<ItemLine>& lines, size_t at) {
  if (at >= lines.size()) return 0;
  std::vector<std::string> parts = SplitDesignation(lines[at].BEZEICH, PartEnd::DropLastBreak);
  if (parts.empty()) return 0;
  lines[at].BEZEICH = parts[0];
  std::vector<ItemLine> further(parts.size() - 1);
  for (size_t p = 1; p < parts.size(); ++p) {
    further[p - 1].BEZEICH = parts[p];
    further[p - 1].VatText = lines[at].VatText;  // a further row must not open a VAT rate of its own
  }
  lines.insert(lines.begin() + std::ptrdiff_t(at + 1), further.begin(), further.end());
  return further.size();
}

size_t StoreProductTextLines(std::vector<ItemLine>& lines) {
  size_t inserted = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t added = SplitItemLine(lines, i);
    inserted += added;
    i += added;
  }
  return inserted;
}

int SplitProductTextRows2(std::vector<std::vector<std::string>>& columns, size_t row) {
  if (columns.size() <= kColRate || row >= columns[kColDesignation].size()) return 0;
  std::vector<std::string> parts =
      SplitDesignation(columns[kColDesignation][row], PartEnd::KeepLastBreak);
  if (parts.empty()) return 0;
  const std::string rate = row < columns[kColRate].size() ? columns[kColRate][row] : "";
  columns[kColDesignation][row] = parts[0];
  for (size_t p = 1; p < parts.size(); ++p) {
    size_t at = row + p;
    for (size_t c = 0; c < columns.size(); ++c) {
      auto& column = columns[c];
      std::string value = c == kColDesignation ? parts[p] : c == kColRate ? rate : "";
      column.insert(column.begin() + std::ptrdiff_t(std::min(at, column.size())), value);
    }
  }
  return int(parts.size() - 1);
}

int StoreProductTextLines2(std::vector<std::vector<std::string>>& columns, int columnCount) {
  if (columns.size() < size_t(std::max(columnCount, int(kColRate) + 1)))
    columns.resize(size_t(std::max(columnCount, int(kColRate) + 1)));
  const size_t rows = columns[2].size();
  // Every column gets an entry per row, so inserted rows line up across the columns.
  for (auto& column : columns)
    if (column.size() < rows) column.resize(rows);
  for (size_t r = 0; r < columns[2].size(); ++r) r += size_t(SplitProductTextRows2(columns, r));
  return int(columns[2].size());
}

}  // namespace kalvo
