// The configurable texts of a document page: the three extra texts, the end text or picture
// and the closing file of the last page, and the page number.
#include "core/config/ConfigValues.h"
#include "printing/render/PageJob.h"

namespace kalvo {

void PrintExtraTexts(PageJob& job) {
  const PrintLayout& layout = job.layout;
  const int type = job.Type();
  if (IsElectronicMessageType(type) || type == kReceipt) return;
  const bool letter = type == kLetter;
  if (letter && layout.otherExtraText.lastValue != 4) return;

  struct Extra {
    const PrintElement& element;
    bool forThisType;
  };
  const Extra extras[] = {{layout.invoiceExtraText, type == kInvoice},
                          {layout.otherExtraText, type != kInvoice},
                          {layout.documentText, true}};
  // One decision runs through the three elements: mode 4 passes the one before it on (letters).
  int print = 0;
  for (const Extra& x : extras) {
    const PrintElement& e = x.element;
    switch (e.lastValue) {
      case 1: if (job.pageNo == 1) print = 1; break;
      case 2: if (job.LastPage()) print = 1; break;
      case 3: print = 1; break;
      case 4: if (!letter) print = 0; break;
      default: print = 0; break;
    }
    if (print == 1 && x.forThisType && !e.text.empty())
      job.RegionBox(e.Y, e.X, e.Y + 220, e.X + job.frame.width, unsigned(e.flags), e.fontSize,
                    e.text);
  }
}

void PrintEndTexts(PageJob& job) {
  if (!job.LastPage()) return;
  const ConfigValues& c = job.config;
  const PrintLayout& layout = job.layout;
  const PrintElement& end = layout.endTextFile;
  const int B = job.bodyBottom;
  if (!layout.endTextIsBitmap) {
    job.RegionBox(B - 25, 0, B + 195, job.FrameRight(), unsigned(end.flags), end.fontSize,
                  layout.endText);
  } else if (PrintsLogoBitmaps(job)) {
    const PrintElement& logo = layout.logo;
    const int left = job.frame.X + job.a3LogoShift;
    job.SheetBitmap(B + 75 - logo.height, left, B + 75, left + logo.width, layout.endBitmapFile);
  }
  if (!layout.endTextIsBitmap || c.ENDETEXTMITLOGO) {
    const int size = c.ENDETEXTFONTGROESSE != 0 ? c.ENDETEXTFONTGROESSE : end.fontSize;
    const int L = job.totalsLimit;
    job.RegionBox(L, 0, L + 250, job.FrameRight(), unsigned(layout.closingTextFile.flags), size,
                  layout.closingText);
  }
}

void PrintPageNumber(PageJob& job) {
  const ConfigValues& c = job.config;
  if (job.TextDocument() || c.SEITENNUMMERN == 0) return;
  if (job.pageCount <= 1 && job.pageNo <= 1) return;
  if (c.SEITENNUMMERN == 2 && job.pageNo != 1) return;
  const PrintElement& end = job.layout.endTextFile;
  const bool right = c.SEITENNUMMERNRECHTS != 0;
  const std::string text =
      (right ? "Seite " : "--- ") + std::to_string(job.pageNo) + (right ? "" : " ---");
  const int B = job.bodyBottom;
  // The last page's footer text fills the band from B - 25 down: the number goes above it
  // there, not onto its lines.
  const PrintLayout& layout = job.layout;
  const bool footer = job.LastPage() && !layout.endTextIsBitmap && !layout.endText.empty();
  const int top = footer ? B - 80 : B + 15;
  job.RegionBox(top, 0, top + 50, job.FrameRight(), right ? 0x40 : unsigned(end.flags),
                end.fontSize, text);
}

}  // namespace kalvo
