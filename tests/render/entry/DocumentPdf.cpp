#include "render/entry/DocumentPdf.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "core/MessageList.h"
#include "core/Outcome.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "core/config/PrintLayout.h"
#include "printing/CPage.h"
#include "printing/PageDevice.h"
#include "core/Pagination.h"
#include "printing/render/DocumentPage.h"

namespace kalvo {

DocumentPdf::DocumentPdf(const std::string& path) {
  writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(path));
  writer_->setPageSize(QPageSize(QSizeF(595, 842), QPageSize::Point));
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
  writer_->setResolution(600);
  painter_ = std::make_unique<QPainter>(writer_.get());
  device_ = std::make_unique<PageDevice>(*painter_);
}

DocumentPdf::~DocumentPdf() { Finish(); }

void DocumentPdf::Finish() {
  device_.reset();
  if (painter_) painter_->end();
  painter_.reset();
  writer_.reset();
}

RenderRun DocumentPdf::Render(const DocumentRecord& doc, int slipFlag,
                              const PageContext& context) {
  RenderRun run;
  run.firstPage = sheets_;
  const int before = device_->PagesEnded();
  const PageRect rect{0, 0, device_->HorzRes(), device_->VertRes()};
  // The program's settings, as the fixture or the profile set them.
  const RenderSettings settings = ProgramRenderSettings();
  // The pages' rows planned once, as the output routine plans them.
  const int followSlip = settings.config.ERLAGSCHEINTYPE == 2 ? 0 : slipFlag;
  const ItemPagePlan plan = PlanDocumentPages(settings, doc, slipFlag, followSlip);
  PageContext pageContext = context;
  if (!pageContext.itemPages) pageContext.itemPages = &plan;
  int result = 0;
  for (int pageNo = 1; pageNo <= 31; ++pageNo) {
    // Each PDF page gets its own page engine, as the PDF component's next page does.
    CPage page(rect, *device_, 1);
    const int slip = pageNo > 1 && settings.config.ERLAGSCHEINTYPE == 2 ? 0 : slipFlag;
    const DrawnPage drawn = PrintDocumentPage(page, doc, settings, pageContext, slip, pageNo);
    // Told as the output tells it: the page's notices as it is drawn, then why it was not.
    ShowMessages(drawn.notices);
    ShowFailure(drawn.refusal);
    result = drawn.more;
    run.results.push_back(result);
    if (result == 0 || (pageNo == 1 && result <= 1) || context.mode == 6) break;
  }
  run.pages = device_->PagesEnded() - before;
  sheets_ += run.pages;
  return run;
}

RenderRun RenderDocumentToPdf(const std::string& path, const DocumentRecord& doc, int slipFlag,
                              const PageContext& context) {
  DocumentPdf pdf(path);
  return pdf.Render(doc, slipFlag, context);
}

}  // namespace kalvo
