#include "documents/ItemTexts.h"

#include <algorithm>

#include "documents/DocumentValues.h"
#include "documents/ItemLine.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

constexpr size_t kGroupTexts = 7;
constexpr size_t kDesignation = 2, kRate = 3;          // in a flat group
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

// Returns the number of groups inserted.
size_t SplitFlatGroup(std::vector<std::string>& flat, size_t start) {
  std::vector<std::string> parts = SplitDesignation(flat[start + kDesignation], PartEnd::DropLastBreak);
  if (parts.empty()) return 0;
  const std::string rate = flat[start + kRate];
  flat[start + kDesignation] = parts[0];
  std::vector<std::string> inserted;
  for (size_t p = 1; p < parts.size(); ++p) {
    std::vector<std::string> group(kGroupTexts);
    group[kDesignation] = parts[p];
    group[kRate] = rate;  // a further row must not open a VAT rate of its own
    inserted.insert(inserted.end(), group.begin(), group.end());
  }
  flat.insert(flat.begin() + std::ptrdiff_t(start + kGroupTexts), inserted.begin(), inserted.end());
  return parts.size() - 1;
}

}  // namespace

int SplitProductTextRows(std::vector<std::string>& flat, size_t groupStart) {
  if (groupStart + kGroupTexts <= flat.size()) SplitFlatGroup(flat, groupStart);
  return 0;
}

int StoreProductTextLines(std::vector<std::string>& flat, int groupSize) {
  const size_t step = groupSize > 1 ? size_t(groupSize - 1) : kGroupTexts;
  for (size_t i = 0; i + kGroupTexts <= flat.size(); i += step) {
    size_t added = SplitFlatGroup(flat, i);
    i += added * step;
  }
  return 0;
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
