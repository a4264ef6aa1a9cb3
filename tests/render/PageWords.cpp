/*
 * Turns the word boxes of a page into text that a test can compare and print. Overlaps and words
 * off the sheet are reported with the word and its place, so an empty result means nothing was
 * found. Rows are rebuilt from the boxes by baseline and then by left edge, and the row search
 * works on the strings this yields. Nothing is kept between calls.
 */
#include "PageWords.h"

#include <algorithm>
#include <cmath>

namespace kalvo::test {
namespace {

// Boxes of consecutive lines touch; a shared strip this thin is no overlap.
constexpr double kHair = 0.5;
constexpr double kSheetWidth = 595.0, kSheetHeight = 842.0;

std::string Where(const PdfWord& w) {
  return "\"" + w.text + "\" (" + std::to_string(int(w.xMin)) + "," + std::to_string(int(w.yMin)) +
         ")";
}

bool SameBaseline(const PdfWord& a, const PdfWord& b) { return std::fabs(a.yMax - b.yMax) < 0.6; }

}  // namespace

std::vector<std::string> OverlappingWords(const std::vector<PdfWord>& words) {
  std::vector<std::string> found;
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j) {
      const PdfWord& a = words[i];
      const PdfWord& b = words[j];
      // Negative when the boxes lie apart; 10 to 50 and 45 to 80 share 5.
      const double w = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
      const double h = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
      if (w > kHair && h > kHair) found.push_back(Where(a) + " over " + Where(b));
    }
  return found;
}

std::vector<std::string> WordsOffTheSheet(const std::vector<PdfWord>& words) {
  std::vector<std::string> found;
  for (const PdfWord& w : words)
    if (w.xMin < 0 || w.yMin < 0 || w.xMax > kSheetWidth || w.yMax > kSheetHeight)
      found.push_back(Where(w));
  return found;
}

std::vector<std::string> PageRows(const std::vector<PdfWord>& words) {
  std::vector<std::vector<PdfWord>> rows;
  for (const PdfWord& w : words) {
    // A word is compared with the first word of a row, so a row cannot creep: after bottoms at
    // 100.0 and 100.5, one at 101.0 starts a new row.
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const std::vector<PdfWord>& r) { return SameBaseline(r[0], w); });
    if (row == rows.end())
      rows.push_back({w});
    else
      row->push_back(w);
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[0].yMax < b[0].yMax; });
  std::vector<std::string> texts;
  for (auto& row : rows) {
    std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    std::string text;
    for (const PdfWord& w : row) text += (text.empty() ? "" : " ") + w.text;
    texts.push_back(text);
  }
  return texts;
}

bool RowHolds(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    // Blanks at both ends make the search match whole words: "Ware2" is not found in "Ware27
    // 10,00".
    const std::string padded = " " + row + " ";
    if (padded.find(" " + text + " ") != std::string::npos) return true;
  }
  return false;
}

}  // namespace kalvo::test
