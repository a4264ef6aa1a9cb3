#include "core/Pagination.h"

#include <algorithm>
#include <vector>

#include "core/Globals.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"

namespace kalvo {
namespace {

PaginationState g_state;
const bool g_registered = RegisterGlobalReset([] { g_state = PaginationState(); });

bool IsTextDocument(int type) { return type == 4 || type == 5 || type == 8 || type == 13; }
bool IsDunningLetter(int type) { return type == 1 || type == 2 || type == 12; }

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

}  // namespace

PaginationState& Pagination() { return g_state; }

int PaginateText(int page, int& firstRow, int& endRow, int slipPrinted, int slipForm,
                 int linesPerItem, int documentType, int itemCount, const std::string& text,
                 std::string* pageText, int* pageCount) {
  if (IsTextDocument(documentType)) return PaginateLetter(page, text, pageText, pageCount);

  std::array<int, 4> v = Layout().ItemRowCounts;
  if (IsDunningLetter(documentType))
    for (int& n : v) n -= 3;
  // The totals block needs three rows unless the final amount stands at a fixed place.
  const int reserve = Config().FIXEENDBETRAGSPOSITION != 0 ? 0 : 3;
  const bool a4Slip = slipPrinted != 0 && slipForm == 1;
  const bool duplex = State().DuplexPrinting != 0;

  const int needed = itemCount * linesPerItem;
  const int firstCapacity = a4Slip ? v[3] : v[2];
  const int secondCapacity = (a4Slip && duplex) ? v[2] : v[0];
  int pages = 31;
  for (int n = 1; n <= 30; ++n) {
    int capacity = n == 1 ? firstCapacity : firstCapacity + secondCapacity + (n - 2) * v[0];
    if (capacity >= needed) {
      pages = n;
      break;
    }
  }
  if (pageCount) *pageCount = pages;

  auto perItem = [&](int lines) {
    return (linesPerItem == 2 || linesPerItem == 3) ? lines / linesPerItem : lines;
  };
  int rows1 = perItem(a4Slip ? v[3] : v[2]);
  int rows2;
  if (slipPrinted == 0) {
    rows2 = v[0];
  } else if (slipForm == 1) {
    rows2 = duplex ? v[1] : v[0];
  } else if (slipForm == 2) {
    rows2 = duplex ? v[0] : v[2];
  } else {
    rows2 = v[2];
  }
  rows2 = perItem(rows2);
  const int rows3 = perItem(v[0]);

  int result;
  if (page <= 1) {
    firstRow = 0;
    endRow = rows1 + (pages > 1 ? reserve : 0);
    g_state.RowsPage1 = rows1;
    result = pages > 1 ? pages : (itemCount <= endRow ? 0 : 1);
  } else if (page == 2) {
    firstRow = g_state.RowsPage1 + reserve;
    endRow = g_state.RowsPage1 + rows2 + reserve;
    g_state.RowsPage2 = rows2;
    result = pages;
  } else {
    firstRow = g_state.RowsPage1 + g_state.RowsPage2 + (page - 3) * rows3 + reserve;
    endRow = firstRow + rows3;
    result = pages;
  }
  endRow = std::min(endRow, std::max(itemCount, 0));
  return result;
}

}  // namespace kalvo
