// The body of SMS, e-mail, letter and receipt pages: this page's share of the document text,
// and a letter's signature where its marker line stands.
#include <cmath>

#include "documents/Placeholders.h"
#include "documents/SideTexts.h"
#include "core/AmountFormatting.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "printing/render/PageJob.h"

namespace kalvo {

void PrintTextBody(PageJob& job) {
  SetUpItemTable(job);
  const ConfigValues& c = job.config;
  std::string text = job.pageText;
  ExpandPlaceholders(job.config, 0, text, job.doc,
                     FormatAmountBySetting(job.doc.EBETRAG, AmountDecimals));

  const double top =
      job.pageNo == 1 ? std::trunc(job.tableTop - 2 * job.rowHeight) : double(job.frame.Y);
  const int signature = job.doc.text.signatureLine;
  if (job.Type() == kLetter && signature / 1000 == job.pageNo) {
    const int line = signature % 1000;
    if (line != 0) {
      const PrintElement& size = job.layout.signature;
      const double sigTop = std::trunc(top + line * job.rowHeight);
      job.SheetBitmap(sigTop, job.frame.X, std::trunc(sigTop + size.height),
                      job.frame.X + size.width, c.UNTERSCHRIFTDATEI);
    }
    text = ReplaceAll(ReplaceAll(text, "[[UNTERSCHRIFT]]", ""), "!!UNTERSCHRIFT", "");
  }
  const double bottom = std::trunc((c.BRIEFTEXTZEILEN[1] + 3) * job.rowHeight + top);
  job.RegionBox(top, 0, bottom, ColumnEdge(job, 6), 0x20, c.STANDARDFONTGROESSE, text);
}

}  // namespace kalvo
