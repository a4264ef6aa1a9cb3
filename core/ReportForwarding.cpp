/*
 * Passes reports to whichever installed services override WriteReportPdf.
 */
#include "core/ReportForwarding.h"

#include "core/ProgramServices.h"

namespace kalvo {

void ForwardReportToPdf(const ReportPdfRequest& request) { Services().WriteReportPdf(request); }

}  // namespace kalvo
