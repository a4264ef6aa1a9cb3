#pragma once
// Which item rows, or which part of a letter text, one page of the current document shows.
#include <string>

namespace kalvo {

// page counts from 1 and must be asked in ascending order: pages 2 and later use the rows that
// the calls for pages 1 and 2 remembered.
// Text documents (SMS, e-mail, letter, receipt): the page's lines of text go to pageText; the
// result is 1 for a text that fits on page 1, else the page count (0 for no line).
// Item documents: [firstRow, endRow) are the page's rows; the result is 0 when the document fits
// on page 1, else the page count (31 when even 30 pages are not enough).
// slipForm: 1 A4, 2 A3; linesPerItem: text lines of one item row.
int PaginateText(int page, int& firstRow, int& endRow, int slipPrinted, int slipForm,
                 int linesPerItem, int documentType, int itemCount, const std::string& text,
                 std::string* pageText = nullptr, int* pageCount = nullptr);

// What the item mode remembers between the calls of one document.
struct PaginationState {
  int RowsPage1 = 0;
  int RowsPage2 = 0;
};
PaginationState& Pagination();

}  // namespace kalvo
