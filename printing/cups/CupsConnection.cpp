#include "printing/cups/CupsConnection.h"

#include <cups/cups.h>

#include <QPageSize>
#include <cmath>

namespace kalvo {
namespace {

// The scheduler's answer in words the user can act on, with CUPS' own words behind them for
// whoever looks after the printer.
std::string Reason(ipp_status_t status) {
  std::string text;
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      text = "Die Druckerwarteschlange nimmt derzeit keine Aufträge an.";
      break;
    case IPP_STATUS_ERROR_NOT_FOUND:
      text = "Diesen Drucker gibt es nicht (mehr).";
      break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
      text = "Sie dürfen auf diesem Drucker nicht drucken.";
      break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_DEVICE:
    case IPP_STATUS_ERROR_INTERNAL:
      text = "Der Druckdienst (CUPS) ist nicht erreichbar oder gestört.";
      break;
    case IPP_STATUS_ERROR_TIMEOUT:
      text = "Der Druckdienst (CUPS) hat nicht rechtzeitig geantwortet.";
      break;
    default:
      text = "Der Druckdienst (CUPS) hat den Auftrag abgelehnt.";
      break;
  }
  const char* detail = cupsLastErrorString();
  text += std::string(" (CUPS: ") + ippErrorString(status);
  if (detail && *detail && std::string(detail) != ippErrorString(status)) text += ", " + std::string(detail);
  return text + ")";
}

// Rotated with the sheet: a landscape job's left edge is the portrait sheet's bottom.
PrinterFacts Turned(const PrinterFacts& f) {
  PrinterFacts t = f;
  t.leftMm = f.bottomMm;
  t.topMm = f.leftMm;
  t.rightMm = f.topMm;
  t.bottomMm = f.rightMm;
  return t;
}

}  // namespace

CupsConnection::CupsConnection() {
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                       kConnectMs, nullptr);
  // The first time-out ends the wait: the scheduler that does not answer in time has failed.
  if (http_) httpSetTimeout(http_, kReplySeconds, [](http_t*, void*) { return 0; }, nullptr);
}

CupsConnection::~CupsConnection() {
  if (http_) httpClose(http_);
}

std::optional<PrinterFacts> CupsConnection::Facts(const std::string& queue,
                                                  const PrinterOptions& options) {
  if (!http_) return std::nullopt;
  cups_dest_t* dest = cupsGetNamedDest(http_, queue.c_str(), nullptr);
  if (!dest) return std::nullopt;
  PrinterFacts facts;
  if (cups_dinfo_t* info = cupsCopyDestInfo(http_, dest)) {
    facts.twoSided =
        cupsCheckDestSupported(http_, dest, info, CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
    cups_size_t size;
    const int width = int(std::lround(options.PaperWidthMm * 100));
    const int length = int(std::lround(options.PaperHeightMm * 100));
    if (cupsGetDestMediaBySize(http_, dest, info, width, length, CUPS_MEDIA_FLAGS_DEFAULT,
                               &size)) {
      facts.leftMm = size.left / 100.0;
      facts.topMm = size.top / 100.0;
      facts.rightMm = size.right / 100.0;
      facts.bottomMm = size.bottom / 100.0;
    }
    cupsFreeDestInfo(info);
  }
  cupsFreeDests(1, dest);
  return options.Orientation == 2 ? Turned(facts) : facts;
}

bool CupsConnection::Submit(const std::string& queue, const std::string& title,
                            const std::string& pdf,
                            const std::vector<std::pair<std::string, std::string>>& options,
                            std::string& error) {
  if (!http_) {
    error = "Der Druckdienst (CUPS) ist nicht erreichbar.";
    return false;
  }
  cups_option_t* list = nullptr;
  int count = 0;
  for (const auto& [name, value] : options)
    count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  const int id = cupsCreateJob(http_, queue.c_str(), title.c_str(), count, list);
  cupsFreeOptions(count, list);
  if (id == 0) {
    error = Reason(cupsLastError());
    return false;
  }
  bool sent = cupsStartDocument(http_, queue.c_str(), id, title.c_str(), CUPS_FORMAT_PDF, 1) ==
              HTTP_STATUS_CONTINUE;
  constexpr size_t kChunk = 64 * 1024;
  for (size_t at = 0; sent && at < pdf.size(); at += kChunk)
    sent = cupsWriteRequestData(http_, pdf.data() + at, std::min(kChunk, pdf.size() - at)) ==
           HTTP_STATUS_CONTINUE;
  // The document ends even after a failed write, so the scheduler answers with its status.
  const ipp_status_t status = cupsFinishDocument(http_, queue.c_str());
  if (sent && status <= IPP_STATUS_OK_EVENTS_COMPLETE) return true;
  error = Reason(status > IPP_STATUS_OK_EVENTS_COMPLETE ? status : IPP_STATUS_ERROR_INTERNAL);
  // Whatever arrived of it must not print as a part.
  cupsCancelJob2(http_, queue.c_str(), id, 0);
  return false;
}

}  // namespace kalvo
