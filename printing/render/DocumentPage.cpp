/*
 * Draws one page of a document by running a fixed series of phases over one shared PageJob, and
 * supplies the drawing helpers those phases use. PrintDocumentPage builds the job, lets SetUpPage
 * decide whether to go on, runs the phases and ends the page. Phases hand results on through the
 * job's fields, so their order matters: the page count must be settled before PrintOmrMarks and
 * PrintEndTexts read it. Messages for the user collect in job.notices and move into the returned
 * DrawnPage.
 */
#include "printing/render/DocumentPage.h"

#include "documents/DocumentRecord.h"
#include "core/PrintGeometry.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ServerSettings.h"
#include "core/valuetable/WorkDocumentValues.h"
#include "platform/FileLookup.h"
#include "printing/CPage.h"
#include "printing/render/PageJob.h"
#include "core/Vocabulary.h"

namespace kalvo {

// Members initialise in the order PageJob declares them, so layout must stay declared before
// frame, which binds to its pageFrame. A change made through config, layout or frame outlives this
// page. An invoice with EBETRAG -50 is a credit note; one with 0, or another document type with
// -50, is not.
PageJob::PageJob(CPage& p, const DocumentRecord& d, const RenderSettings& settings,
                 const PageContext& context, int slip, int number)
    : page(p),
      doc(d),
      run(settings),
      config(settings.config),
      layout(settings.layout),
      server(settings.server),
      mode(context.mode),
      letterService(context.letterService),
      itemPages(context.itemPages),
      creditNote(d.DOCTYPE == kInvoice && d.EBETRAG < 0),
      slipFlag(slip),
      pageNo(number),
      frame(layout.pageFrame) {}

bool PageJob::TextDocument() const { return IsTextDocumentType(doc.DOCTYPE); }

bool PageJob::DunningLetter() const { return IsDunningLetterType(doc.DOCTYPE); }

void PageJob::RegionBox(double top, double left, double bottom, double right, unsigned flags,
                        int pointSize, const std::string& text) const {
  if (text.empty()) return;
  // The helpers take 1/10 mm and the page engine takes inches: 254 becomes 1.0.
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
  // Bit 0x40 is tested first and pads the right side; 0x80 alone gets no padding. With other flags
  // a cell starting at 100 has its text start at 106.
  if (flags & 0x40)
    right -= kCellSidePadding;
  else if (!(flags & 0x80))
    left += kCellSidePadding;
  RegionBox(top, left, bottom, right, flags, pointSize, text);
}

void PageJob::ElementBox(const PrintElement& e, const std::string& text, int yShift) const {
  // yShift is taken off both edges, so the box moves up and stays 120 high.
  RegionBox(e.Y - yShift, e.X, e.Y + 120 - yShift, FrameRight(), unsigned(e.flags),
            config.STANDARDFONTGROESSE, text);
}

void PageJob::SheetBitmap(double top, double left, double bottom, double right,
                          const std::string& file) {
  if (file.empty()) return;
  Notice(page.PrintBitmapInch(top / 254.0, left / 254.0, bottom / 254.0, right / 254.0,
                              LocalFile(file)));
}

void PageJob::Notice(std::string text) {
  if (!text.empty()) notices.push_back(std::move(text));
}

void PageJob::Notice(std::vector<std::string> texts) {
  // Going through the single-text overload drops empty entries.
  for (std::string& text : texts) Notice(std::move(text));
}

RenderSettings ProgramRenderSettings() {
  const RunState& state = State();
  return {.config = Config(),
          .layout = Layout(),
          .server = ServerConfig(),
          .addressBlock = AddressBlock(),
          .dataFolder = Paths().dataFolder,
          .grossMode = DocValues().grossMode != 0,
          .duplexPrinting = state.duplexPrinting,
          .manualDunningStage = state.manualDunningStage,
          .serverClientNumber = state.serverClientNumber};
}

std::string LocalFile(const std::string& name) { return name.empty() ? name : ResolveFile(name); }

const char* TooManyPagesMessage() {
  return "Das Dokument hat zu viele Positionen: mehr als 31 Seiten können nicht gedruckt "
         "werden!\nBitte teilen Sie das Dokument auf.";
}

DrawnPage PrintDocumentPage(CPage& page, const DocumentRecord& doc, const RenderSettings& run,
                            const PageContext& context, int slipFlag, int pageNo) {
  PageJob job(page, doc, run, context, slipFlag, pageNo);
  PageSetUpResult setUp = SetUpPage(job);
  // Both early returns leave more at 0, so the caller is told that no page follows, and they
  // bypass EndPage below.
  switch (setUp.step) {
    case PageSetUp::Refused:
      return {.notices = std::move(job.notices), .refusal = std::move(setUp.refusal)};
    case PageSetUp::SlipOnly: return {.drawn = true, .notices = std::move(job.notices)};
    case PageSetUp::Draw: break;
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
  // PrintTableHeader also resets the row position and page sum that PrintItemRows advances, so it
  // has to run first.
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
  // Page 2 of 3 returns 3 and page 3 of 3 returns 0; a one-page document has pageCount 0 and also
  // returns 0.
  return {.drawn = true,
          .more = pageNo == job.pageCount ? 0 : job.pageCount,
          .notices = std::move(job.notices)};
}

}  // namespace kalvo
