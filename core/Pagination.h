#pragma once
// Which item rows, or which part of a letter text, one page of the current document shows.
#include <string>

namespace kalvo {

// page counts from 1 and must be asked in ascending order: pages 2 and later use the rows that
// the calls for pages 1 and 2 remembered.
// Text documents (SMS, e-mail, letter, receipt): the page's lines of text go to pageText; the
// result is 1 for a text that fits on page 1, else the page count (0 for no line).
// Item documents: [firstRow, endRow) are the page's rows; the result is 0 when the document fits
// on page 1, else the page count (31 when even 30 pages are not enough). The page count comes
// from the same row counts as the ranges, so the last page always ends at the last item.
// slipForm: 1 A4, 2 A3; linesPerItem: text lines of one item row.
int PaginateText(int page, int& firstRow, int& endRow, int slipPrinted, int slipForm,
                 int linesPerItem, int documentType, int itemCount, const std::string& text,
                 std::string* pageText = nullptr, int* pageCount = nullptr);

// The pages an item document needs, not capped at 31 (kTooManyPages when no page would take
// a row). A printout must not start when this is above kMaxDocumentPages.
inline constexpr int kMaxDocumentPages = 31;
inline constexpr int kTooManyPages = 100000;
int CountItemPages(int slipPrinted, int slipForm, int linesPerItem, int documentType,
                   int itemCount);

// What the item mode remembers between the calls of one document.
struct PaginationState {
  int RowsPage1 = 0;  // item rows of pages 1 and 2 as the last calls gave them
  int RowsPage2 = 0;
  int LastPage = 0;   // the page asked last and where its range ended (before the cut to the
  int LastEnd = 0;    // item count), so the next page goes on from there
};
PaginationState& Pagination();

}  // namespace kalvo
