#include "core/ReportForwarding.h"

namespace kalvo {
namespace {
std::function<void(const ReportPdfRequest&)> g_receiver;
}

void SetReportPdfReceiver(std::function<void(const ReportPdfRequest&)> receiver) {
  g_receiver = std::move(receiver);
}

void ForwardReportToPdf(const ReportPdfRequest& request) {
  if (g_receiver) g_receiver(request);
}

}  // namespace kalvo
