#include "printing/render/DocumentPage.h"

#include "documents/DocumentRecord.h"
#include "core/PrintGeometry.h"
#include "core/config/ConfigValues.h"
#include "platform/FileLookup.h"
#include "printing/CPage.h"
#include "printing/render/PageJob.h"
#include "printing/render/RenderState.h"
#include "core/Vocabulary.h"

namespace kalvo {

PageJob::PageJob(CPage& p, DocumentRecord& d, int slip, int number)
    : page(p), doc(d), slipFlag(slip), pageNo(number), frame(Layout().PageFrame) {}

bool PageJob::TextDocument() const { return IsTextDocumentType(doc.DOCTYPE); }

bool PageJob::DunningLetter() const { return IsDunningLetterType(doc.DOCTYPE); }

void PageJob::RegionBox(double top, double left, double bottom, double right, unsigned flags,
                        int pointSize, const std::string& text) const {
  if (text.empty()) return;
  page.PrintRegionBoxInch(region, top / 254.0, left / 254.0, bottom / 254.0, right / 254.0, flags,
                          pointSize, text);
}

void PageJob::RegionBar(double top, double left, double bottom, double right, unsigned fill,
                        unsigned lineFlags) const {
  page.DrawRegionBoxInch(region, top / 254.0, left / 254.0, bottom / 254.0, right / 254.0, 0, fill,
                         lineFlags);
}

void PageJob::CellBox(double top, double left, double bottom, double right, unsigned flags,
                      int pointSize, const std::string& text) const {
  if (flags & 0x40)
    right -= kCellSidePadding;
  else if (!(flags & 0x80))
    left += kCellSidePadding;
  RegionBox(top, left, bottom, right, flags, pointSize, text);
}

void PageJob::ElementBox(const PrintElement& e, const std::string& text, int yShift) const {
  RegionBox(e.Y - yShift, e.X, e.Y + 120 - yShift, FrameRight(), unsigned(e.Flags),
            Config().STANDARDFONTGROESSE, text);
}

void PageJob::SheetBitmap(double top, double left, double bottom, double right,
                          const std::string& file) const {
  if (file.empty()) return;
  page.PrintBitmapInch(top / 254.0, left / 254.0, bottom / 254.0, right / 254.0, LocalFile(file));
}

std::string LocalFile(const std::string& name) { return name.empty() ? name : ResolveFile(name); }

const char* TooManyPagesMessage() {
  return "Das Dokument hat zu viele Positionen: mehr als 31 Seiten können nicht gedruckt "
         "werden!\nBitte teilen Sie das Dokument auf.";
}

int PrintDocumentPage(CPage& page, DocumentRecord& doc, int slipFlag, int pageNo) {
  PageJob job(page, doc, slipFlag, pageNo);
  PageDrawn() = 0;
  if (!SetUpPage(job)) {
    CreditNotePrinting() = 0;
    return 0;
  }
  PrintLetterServiceLines(job);
  PrintLetterhead(job);
  PrintFoldMarks(job);
  PrintFirstPageHeader(job);
  int faxLineTop = PrintNumberLabel(job);
  PrintFirstPageFields(job, faxLineTop);
  PrintTaxNumber(job);
  PaginatePage(job);
  PrintOmrMarks(job);
  PrintBarcode(job);
  PrintClerkGraphic(job);
  if (job.TextDocument())
    PrintTextBody(job);
  else
    PrintTableHeader(job);
  PrintExtraTexts(job);
  PrintEndTexts(job);
  PrintPageNumber(job);
  if (!job.TextDocument()) {
    PrintItemRows(job);
    PrintTotals(job);
    PrintVatTable(job);
  }
  PrintPaymentTerms(job);
  PrintClosingTextAndSlip(job);

  page.Device().EndPage();
  CreditNotePrinting() = 0;
  PageDrawn() = 1;
  return pageNo == job.pageCount ? 0 : job.pageCount;
}

}  // namespace kalvo
