#pragma once
// What a reader of a printed page would object to, read back from the PDF's word boxes:
// words printed over each other, words off the sheet, and the rows the words stand in.
#include <string>
#include <vector>

#include "../printing/PdfProbe.h"

namespace kalvo::test {

// "a" over "b": every pair of words whose boxes share more than a hair.
std::vector<std::string> OverlappingWords(const std::vector<PdfWord>& words);
// Words not wholly on an A4 sheet of 595 x 842 points.
std::vector<std::string> WordsOffTheSheet(const std::vector<PdfWord>& words);
// The rows of a page: the words sharing a baseline, left to right, joined by one blank.
std::vector<std::string> PageRows(const std::vector<PdfWord>& words);
// Whether some row holds the text, its words in that order and next to each other.
bool RowHolds(const std::vector<std::string>& rows, const std::string& text);

}  // namespace kalvo::test
