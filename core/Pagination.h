#pragma once
// Which item rows, or which part of a letter text, one page of the current document shows.
#include <array>
#include <string>

namespace kalvo {

struct ConfigValues;
struct PrintLayout;

// What the page counts depend on besides the document.
struct PageRules {
  std::array<int, 4> itemRowCounts = {};  // the layout's item lines per kind of page
  std::array<int, 2> letterLines = {};    // a letter's text lines on page 1 and on later pages
  bool fixedTotalsPosition = false;       // the final amount stands at a fixed place
  bool duplex = false;                    // the run prints both sides
};
PageRules MakePageRules(const ConfigValues& config, const PrintLayout& layout, int duplexPrinting);

// Text documents (SMS, e-mail, letter, receipt): the page's lines of text go to pageText; the
// result is 1 for a text that fits on page 1, else the page count (0 for no line).
// Item documents: [firstRow, endRow) are the page's rows, as PlannedItemPage gives them for a
// document printed with slipPrinted on every page; the result is 0 when the document fits on
// page 1, else the page count (31 when even 30 pages are not enough).
// page counts from 1; slipForm: 1 A4, 2 A3; linesPerItem: text lines of one item row.
int PaginateText(const PageRules& rules, int page, int& firstRow, int& endRow, int slipPrinted,
                 int slipForm, int linesPerItem, int documentType, int itemCount,
                 const std::string& text, std::string* pageText = nullptr,
                 int* pageCount = nullptr);

// The pages an item document needs, not capped at 31 (kTooManyPages when no page would take
// a row). A printout must not start when this is above kMaxDocumentPages.
inline constexpr int kMaxDocumentPages = 31;
inline constexpr int kTooManyPages = 100000;
int CountItemPages(const PageRules& rules, int slipPrinted, int slipForm, int linesPerItem,
                   int documentType, int itemCount);

// The item rows of every page of one item document, worked out once from the layout and the
// document and then asked per page in any order. Pages 1 and 2 count with the slip flag each
// is printed with (the A3 form prints its follow pages without it); later pages take the same
// rows either way.
struct ItemPagePlan {
  int itemCount = 0;
  int firstRows = 0;    // rows of page 1
  int reserve = 0;      // rows page 1 gains when the totals go to a later page
  int firstPages = 0;   // the page count page 1 reports (uncapped)
  int secondRows = 0;   // rows of page 2
  int laterRows = 0;    // rows of every later page
};
ItemPagePlan PlanItemPages(const PageRules& rules, int slipPage1, int slipPage2, int slipForm,
                           int linesPerItem, int documentType, int itemCount);

// [firstRow, endRow) of page (from 1) and what the page reports: 0 when the document fits on
// page 1, else the page count (31 at most; *pageCount gets the same count).
int PlannedItemPage(const ItemPagePlan& plan, int page, int& firstRow, int& endRow,
                    int* pageCount = nullptr);

}  // namespace kalvo
