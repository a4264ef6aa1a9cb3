#include "core/Pagination.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/Vocabulary.h"

namespace kalvo {
namespace {

std::string Lines(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < lines.size(); ++i) out += lines[i] + "\r\n";
  return out;
}

int PaginateLetter(const PageRules& rules, int page, const std::string& text, std::string* pageText,
                   int* pageCount) {
  std::vector<std::string> lines = SplitText(text, "\n", true);
  if (lines.empty()) return 0;
  const int count = int(lines.size());
  const int pages = CountPages(count);
  if (pageCount) *pageCount = pages;
  const int first = rules.letterLines[0], following = rules.letterLines[1];
  if (page <= 1) {
    if (count <= first) {
      if (pageText) *pageText = text;
      return 1;
    }
    if (pageText) *pageText = Lines(lines, 0, size_t(first));
    return pages;
  }
  size_t from = size_t(first + (page - 2) * following);
  size_t to = size_t(std::min(count, first + (page - 1) * following));
  if (pageText) *pageText = from < to ? Lines(lines, from, to) : std::string();
  return pages;
}

// Item rows a page takes, by the rules of one call: page 1, page 2, every later page.
struct PageRows {
  int first = 0;
  int second = 0;
  int later = 0;
  int reserve = 0;  // rows page 1 gains when the totals go to a later page
};

PageRows RowsPerPage(const PageRules& rules, int slipPrinted, int slipForm, int linesPerItem,
                     int documentType) {
  std::array<int, 4> v = rules.itemRowCounts;
  if (IsDunningLetterType(documentType))
    for (int& n : v) n -= 3;
  const bool a4Slip = slipPrinted != 0 && slipForm == 1;
  const bool duplex = rules.duplex;
  auto perItem = [&](int lines) {
    int rows = (linesPerItem == 2 || linesPerItem == 3) ? lines / linesPerItem : lines;
    return std::max(rows, 0);
  };
  PageRows r;
  r.first = perItem(a4Slip ? v[3] : v[2]);
  int second;
  if (slipPrinted == 0)
    second = v[0];
  else if (slipForm == 1)
    second = duplex ? v[1] : v[0];
  else if (slipForm == 2)
    second = duplex ? v[0] : v[2];
  else
    second = v[2];
  r.second = perItem(second);
  r.later = perItem(v[0]);
  // The totals block needs three rows unless the final amount stands at a fixed place.
  r.reserve = rules.fixedTotalsPosition ? 0 : 3;
  return r;
}

// The page count when page `page` ends its range at `end`: that page, plus the later pages the
// rest of the items needs.
int PagesFrom(const PageRows& r, int page, long long end, int itemCount) {
  if (end >= itemCount) return page;
  if (r.later <= 0) return kTooManyPages;
  long long rest = itemCount - end;
  long long more = (rest + r.later - 1) / r.later;
  return int(std::min<long long>(page + more, kTooManyPages));
}

int CountPagesOfRows(const PageRows& r, int itemCount) {
  if (itemCount <= r.first) return 1;
  // With a second page, page 1 also takes the rows the totals would have needed.
  long long end = (long long)r.first + r.reserve + r.second;
  return std::max(2, PagesFrom(r, 2, end, itemCount));
}

}  // namespace

PageRules MakePageRules(const ConfigValues& config, const PrintLayout& layout, int duplexPrinting) {
  return {.itemRowCounts = layout.itemRowCounts,
          .letterLines = config.BRIEFTEXTZEILEN,
          .fixedTotalsPosition = config.FIXEENDBETRAGSPOSITION != 0,
          .duplex = duplexPrinting != 0};
}

int CountItemPages(const PageRules& rules, int slipPrinted, int slipForm, int linesPerItem,
                   int documentType, int itemCount) {
  return CountPagesOfRows(RowsPerPage(rules, slipPrinted, slipForm, linesPerItem, documentType),
                          std::max(itemCount, 0));
}

ItemPagePlan PlanItemPages(const PageRules& rules, int slipPage1, int slipPage2, int slipForm,
                           int linesPerItem, int documentType, int itemCount) {
  const PageRows first = RowsPerPage(rules, slipPage1, slipForm, linesPerItem, documentType);
  const PageRows second = RowsPerPage(rules, slipPage2, slipForm, linesPerItem, documentType);
  ItemPagePlan plan;
  plan.itemCount = std::max(itemCount, 0);
  plan.firstRows = first.first;
  plan.reserve = first.reserve;
  plan.firstPages = CountPagesOfRows(first, plan.itemCount);
  plan.secondRows = second.second;
  plan.laterRows = first.later;
  return plan;
}

int PlannedItemPage(const ItemPagePlan& plan, int page, int& firstRow, int& endRow,
                    int* pageCount) {
  if (page < 1) page = 1;
  const int items = plan.itemCount;
  PageRows later;
  later.later = plan.laterRows;

  // Page 1 ends after its rows (and the totals' reserve when more pages follow); each later
  // page starts where the page before it ended.
  long long first = 0;
  long long end = plan.firstRows + (plan.firstPages > 1 ? plan.reserve : 0);
  if (page >= 2) {
    first = end;
    end = first + plan.secondRows;
  }
  for (int p = 3; p <= page; ++p) {
    first = end;
    end = first + plan.laterRows;
  }
  // Every later page counts again from what is really left, so a page that takes fewer rows
  // than page 1 expected (another slip flag, say) gets the pages its rest needs.
  const int pages = page == 1 ? plan.firstPages : PagesFrom(later, page, end, items);

  const int shown = std::min(pages, kMaxDocumentPages);
  if (pageCount) *pageCount = shown;
  firstRow = int(std::min<long long>(first, items));
  endRow = int(std::min<long long>(end, items));
  if (page == 1 && pages == 1) return 0;
  return shown;
}

int PaginateText(const PageRules& rules, int page, int& firstRow, int& endRow, int slipPrinted,
                 int slipForm, int linesPerItem, int documentType, int itemCount,
                 const std::string& text, std::string* pageText, int* pageCount) {
  if (IsTextDocumentType(documentType))
    return PaginateLetter(rules, page, text, pageText, pageCount);
  const ItemPagePlan plan = PlanItemPages(rules, slipPrinted, slipPrinted, slipForm, linesPerItem,
                                          documentType, itemCount);
  return PlannedItemPage(plan, page, firstRow, endRow, pageCount);
}

}  // namespace kalvo
