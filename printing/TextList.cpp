/*
 * Prints text lines in pages inside the A4 frame of the layout and puts a page count under each
 * page. The frame is checked and turned into a region before the first page starts, so a refusal
 * prints nothing. The frame's height then sets the lines per page, and from that follows the page
 * total shown in the footers.
 */
#include "printing/TextList.h"

#include <algorithm>
#include <cstdio>

#include "core/config/PrintLayout.h"
#include "printing/CPage.h"
#include "printing/SheetFit.h"

namespace kalvo {
namespace {

constexpr int kLineHeight = 24;  // 1/10 mm
constexpr int kMaxLinesPerPage = 110;
constexpr double kTenthMmPerInch = 254.0;

std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

// A height of 2500 gives 104 whole lines, less two: 102. Frames too low for a line give 0, and the
// cap of 110 applies from 2688 up.
int TextListLinesPerPage(int frameHeight) {
  // The footer sits one line below the last line: two more lines' height.
  return std::clamp(frameHeight / kLineHeight - 2, 0, kMaxLinesPerPage);
}

TextListPages PrintTextList(CPage* page, const std::string& fontName, int pointSize,
                            const std::vector<std::string>& lines) {
  const PrintElement& frame = Layout().a4Frame;
  const double top = frame.Y / kTenthMmPerInch, left = frame.X / kTenthMmPerInch;
  const double width = frame.width / kTenthMmPerInch;
  // The log's page engine counts thousandths of the sheet: the frame in 1/10 mm is no measure
  // there.
  const std::string misfit =
      page && page->Mode() == kMapText ? FrameMisfit(*page, frame, "A4") : "";
  CPrintRegion* region =
      page && misfit.empty()
          ? page->CreateRegionInch(top, left, top + frame.height / kTenthMmPerInch, left + width, 0)
          : nullptr;
  // 110 lines do not fit the usual A4 frame: a page takes what its frame holds.
  const int perPage = TextListLinesPerPage(frame.height);
  // No page, a misfit or a failed region all end here, and perPage below 1 must too, as it is the
  // divisor below.
  if (!region || perPage < 1)
    return {0, Outcome::Failed(FailureKind::Refused, InvalidPageSizeMessage(1, misfit))};
  const int total = int(lines.size());
  // Rounds up: 205 lines at 102 a page make 3 pages. An empty list makes 0 pages and is no
  // refusal.
  const int pages = (total + perPage - 1) / perPage;
  page->SetFontName(fontName);
  const unsigned lineFlags = TextFlags::Left | TextFlags::SingleLine | TextFlags::NoClip;
  const unsigned footerFlags = TextFlags::Center | TextFlags::SingleLine | TextFlags::NoClip;
  auto inch = [](int tenthMm) { return tenthMm / kTenthMmPerInch; };
  for (int p = 0; p < pages; ++p) {
    page->Device().StartPage();
    // Declared outside the loop because the footer's place depends on how many lines this page
    // got.
    int k = 0;
    for (; k < perPage && p * perPage + k < total; ++k)
      page->PrintRegionBoxInch(region, inch(kLineHeight * k), 0, inch(kLineHeight * (k + 1)), width,
                               lineFlags, pointSize,
                               WithoutLineEnd(lines[size_t(p * perPage + k)]));
    char footer[64];
    std::snprintf(footer, sizeof footer, "--- Seite %d von %d ---", p + 1, pages);
    // After a single line the footer box runs from 48 to 72 tenths of a millimetre, leaving one
    // line blank above it.
    page->PrintRegionBoxInch(region, inch(kLineHeight * k + kLineHeight), 0,
                             inch(kLineHeight * k + 2 * kLineHeight), width, footerFlags, pointSize,
                             footer);
    page->Device().EndPage();
  }
  return {pages, {}};
}

}  // namespace kalvo
