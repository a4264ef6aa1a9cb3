// The first and the tenth phase of a document page: the page frame in use, the region over it
// and the start of the page; then the body limits and this page's share of the document.
#include <algorithm>

#include "documents/SideTexts.h"
#include "core/Pagination.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "printing/CPage.h"
#include "printing/SheetFit.h"
#include "printing/render/DocumentPage.h"
#include "printing/render/PageJob.h"
#include "printing/render/PaymentSlip.h"

namespace kalvo {
namespace {

void TakeFrame(PrintElement& frame, const PrintElement& from) {
  frame.X = from.X;
  frame.Y = from.Y;
  frame.width = from.width;
  frame.height = from.height;
  frame.extra = from.extra;
}

int LinesPerItem(const DocumentRecord& doc) { return std::clamp(doc.NUM1, 1, 3); }

// Checked before anything is drawn: a printout stops after page 31, so a document whose items
// need more pages is refused as a whole rather than printed without its last items. The A3 form
// prints its follow pages without the slip, so both ways of counting must fit.
bool ItemsFitTheDocumentPages(const PageJob& job) {
  const int items = int(job.doc.lines.size());
  const int k = LinesPerItem(job.doc);
  const int form = job.config.ERLAGSCHEINTYPE;
  int pages = CountItemPages(job.Rules(), job.slipFlag, form, k, job.Type(), items);
  if (job.slipFlag)
    pages = std::max(pages, CountItemPages(job.Rules(), 0, form, k, job.Type(), items));
  return pages <= kMaxDocumentPages;
}

// The slip is printed on page 1 (or alone): a slip whose code line or texts fall into the
// printer's border would go out unreadable for the bank and still count as printed.
std::string SlipMisfitOf(const PageJob& job) {
  if (!job.slipFlag || (job.mode != 6 && job.pageNo != 1)) return {};
  const std::optional<SlipBounds> b = PaymentSlipBounds(job);
  return b ? SlipMisfit(job.page, b->left, b->top, b->right, b->bottom) : std::string();
}

}  // namespace

ItemPagePlan PlanDocumentPages(const RenderSettings& run, const DocumentRecord& doc, int slipPage1,
                               int slipPage2) {
  return PlanItemPages(MakePageRules(run.config, run.layout, run.duplexPrinting), slipPage1,
                       slipPage2, run.config.ERLAGSCHEINTYPE, LinesPerItem(doc), doc.DOCTYPE,
                       int(doc.lines.size()));
}

namespace {

PageSetUpResult Refused(std::string why) {
  return {PageSetUp::Refused, Outcome::Failed(FailureKind::Refused, std::move(why))};
}

}  // namespace

PageSetUpResult SetUpPage(PageJob& job) {
  const ConfigValues& c = job.config;
  PrintLayout& layout = job.layout;
  const bool account = job.run.serverClientNumber != 0;
  job.vatRows = job.DunningLetter() || job.Type() == kDeliveryNote ? 1 : job.doc.vatCount;

  TakeFrame(job.frame, layout.a4Frame);
  const char* format = "A4";
  if (account) {
    job.frame.Y = job.server.A4VONOBEN;
    job.frame.X = job.server.A4VONLINKS;
  }
  if (job.mode != 4 && c.ERLAGSCHEINTYPE == 2 && job.slipFlag) {
    job.a3LogoShift = c.LOGOLEFTKORR;
    TakeFrame(job.frame, layout.a3Frame);
    format = "A3";
    if (account) {
      job.frame.Y = job.server.A3VONOBEN;
      job.frame.X = job.server.A3VONLINKS;
    }
  }

  if (job.mode == 6) {
    if (const std::string misfit = SlipMisfitOf(job); !misfit.empty()) {
      return Refused(InvalidPageSizeMessage(2, misfit));
    }
    PrintPaymentSlip(job);
    return {PageSetUp::SlipOnly, {}};
  }
  if (job.pageNo == 1 && !job.TextDocument() && !ItemsFitTheDocumentPages(job)) {
    return Refused(TooManyPagesMessage());
  }

  const PrintElement& f = job.frame;
  std::string misfit = FrameMisfit(job.page, f, format);
  if (misfit.empty()) misfit = SlipMisfitOf(job);
  if (misfit.empty())
    job.region = job.page.CreateRegionInch(f.Y / 254.0, f.X / 254.0, (f.Y + f.height) / 254.0,
                                           (f.X + f.width) / 254.0, 0);
  if (!job.region) {
    return Refused(InvalidPageSizeMessage(job.slipFlag ? 2 : 1, misfit));
  }
  job.page.Device().StartPage();
  if (f.extra != 0) job.region->DrawFrame();

  layout.logo.X = f.X;
  layout.logo.Y = f.Y + 10 - layout.logo.height;
  job.page.SetFontName(c.FONT);
  job.followPageShift = job.pageNo > 1 ? 530 : 0;
  return {};
}

void PaginatePage(PageJob& job) {
  const ConfigValues& c = job.config;
  PrintLayout& layout = job.layout;
  const int h = job.frame.height;
  job.bodyBottom = h - 70;
  job.totalsLimit = h - 340;
  if (job.slipFlag && c.ERLAGSCHEINTYPE == 1) {
    const bool slipPage = job.pageNo == 1 || (job.pageNo == 2 && job.run.duplexPrinting != 0);
    job.bodyBottom = slipPage ? h - 915 : h - 50;
    job.totalsLimit = slipPage ? h - 1180 : h - 340;
  } else if (job.slipFlag && c.ERLAGSCHEINTYPE == 2) {
    job.bodyBottom = h - 50;
    job.totalsLimit = h - 340;
  }
  layout.endTextFile.X = 0;
  layout.endTextFile.Y = job.bodyBottom;
  layout.closingTextFile.X = 0;
  layout.closingTextFile.Y = job.totalsLimit;

  if (job.TextDocument()) {
    job.pageCount =
        PaginateText(job.Rules(), job.pageNo, job.first, job.end, job.slipFlag, c.ERLAGSCHEINTYPE,
                     1, job.Type(), 0, job.doc.text.text, &job.pageText);
  } else if (job.itemPages) {
    job.pageCount = PlannedItemPage(*job.itemPages, job.pageNo, job.first, job.end);
  } else {
    job.pageCount =
        PaginateText(job.Rules(), job.pageNo, job.first, job.end, job.slipFlag, c.ERLAGSCHEINTYPE,
                     LinesPerItem(job.doc), job.Type(), int(job.doc.lines.size()), "");
  }
}

}  // namespace kalvo
