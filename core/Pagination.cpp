#include "core/Pagination.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/Globals.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/Vocabulary.h"

namespace kalvo {
namespace {

PaginationState g_state;
const bool g_registered = RegisterGlobalReset([] { g_state = PaginationState(); });

std::string Lines(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < lines.size(); ++i) out += lines[i] + "\r\n";
  return out;
}

int PaginateLetter(int page, const std::string& text, std::string* pageText, int* pageCount) {
  std::vector<std::string> lines = SplitText(text, "\n", true);
  if (lines.empty()) return 0;
  const int count = int(lines.size());
  const int pages = CountPages(count);
  if (pageCount) *pageCount = pages;
  const int first = Config().BRIEFTEXTZEILEN[0], following = Config().BRIEFTEXTZEILEN[1];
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

PageRows RowsPerPage(int slipPrinted, int slipForm, int linesPerItem, int documentType) {
  std::array<int, 4> v = Layout().ItemRowCounts;
  if (IsDunningLetterType(documentType))
    for (int& n : v) n -= 3;
  const bool a4Slip = slipPrinted != 0 && slipForm == 1;
  const bool duplex = State().DuplexPrinting != 0;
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
  r.reserve = Config().FIXEENDBETRAGSPOSITION != 0 ? 0 : 3;
  return r;
}

int RowsOfPage(const PageRows& r, int page) {
  return page <= 1 ? r.first : page == 2 ? r.second : r.later;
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

PaginationState& Pagination() { return g_state; }

int CountItemPages(int slipPrinted, int slipForm, int linesPerItem, int documentType,
                   int itemCount) {
  return CountPagesOfRows(RowsPerPage(slipPrinted, slipForm, linesPerItem, documentType),
                          std::max(itemCount, 0));
}

int PaginateText(int page, int& firstRow, int& endRow, int slipPrinted, int slipForm,
                 int linesPerItem, int documentType, int itemCount, const std::string& text,
                 std::string* pageText, int* pageCount) {
  if (IsTextDocumentType(documentType)) return PaginateLetter(page, text, pageText, pageCount);

  const PageRows rows = RowsPerPage(slipPrinted, slipForm, linesPerItem, documentType);
  const int items = std::max(itemCount, 0);
  if (page < 1) page = 1;

  // Where this page starts: page 1 at 0; a later page where the page before it ended. Pages are
  // asked in order, so that end is remembered; a page asked out of order is worked out from the
  // rules of this call.
  long long first;
  if (page == 1) {
    first = 0;
  } else if (g_state.LastPage == page - 1) {
    first = g_state.LastEnd;
  } else {
    first = rows.first + rows.reserve;
    for (int p = 2; p < page; ++p) first += RowsOfPage(rows, p);
  }

  int pages;
  long long end;
  if (page == 1) {
    pages = CountPagesOfRows(rows, items);
    end = rows.first + (pages > 1 ? rows.reserve : 0);
    g_state.RowsPage1 = rows.first;
  } else {
    end = first + RowsOfPage(rows, page);
    // Every later page counts again from what is really left, so a page that takes fewer rows
    // than page 1 expected (another slip flag, say) gets the pages its rest needs.
    pages = PagesFrom(rows, page, end, items);
    if (page == 2) g_state.RowsPage2 = rows.second;
  }
  g_state.LastPage = page;
  g_state.LastEnd = int(std::min<long long>(end, INT32_MAX));

  const int shown = std::min(pages, kMaxDocumentPages);
  if (pageCount) *pageCount = shown;
  firstRow = int(std::min<long long>(first, items));
  endRow = int(std::min<long long>(end, items));
  if (page == 1 && pages == 1) return 0;
  return shown;
}

}  // namespace kalvo
