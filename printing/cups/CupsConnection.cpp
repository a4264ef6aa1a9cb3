#include "printing/cups/CupsConnection.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "printing/cups/CupsLibrary.h"

namespace kalvo {
namespace {

// The scheduler's answer in words the user can act on, with CUPS' own words behind them for
// whoever looks after the printer.
std::string Reason(const CupsCalls& cups, ipp_status_t status) {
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
  const char* detail = cups.cupsLastErrorString();
  text += std::string(" (CUPS: ") + cups.ippErrorString(status);
  if (detail && *detail && std::string(detail) != cups.ippErrorString(status))
    text += ", " + std::string(detail);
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

// One connection of the worker thread; its waits end a second before the caller's, so the
// worker's own answer comes first and a worker nobody waits for does not linger.
class Connection {
 public:
  explicit Connection(const CupsCalls& cups) : m_cups(cups) {
    m_http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                               cups.cupsEncryption(), 1, kCupsBoundMs - 1000, nullptr);
    // The first time-out ends the wait: the scheduler that does not answer in time has failed.
    if (m_http)
      cups.httpSetTimeout(
          m_http, (kCupsBoundMs - 1000) / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
  }
  ~Connection() {
    if (m_http) m_cups.httpClose(m_http);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  http_t* get() const { return m_http; }

 private:
  const CupsCalls& m_cups;
  http_t* m_http = nullptr;
};

// Runs work on a thread of its own; nullopt when it did not end within the bound. The work gets
// its own copies of everything it reads: it may outlive the caller's wait. abandoned tells it
// that nobody takes its result any more.
constexpr int kCupsQuietMs = 1000;

// One action of the window waits for the scheduler once: after a conversation ran out its bound,
// every further one of the same action with the same scheduler ends at once as unanswered. The
// action is over when the window's thread is back in its event loop. Only the window's thread
// reads and writes it.
std::optional<std::string> g_overdueServer;

// The scheduler a new worker talks to: libcups reads CUPS_SERVER afresh in every new thread.
std::string ServerOfNewWorkers() {
  const char* server = std::getenv("CUPS_SERVER");
  return server ? server : "";
}

bool OnWindowThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

template <typename T>
std::optional<T> Bounded(std::function<T(const std::atomic<bool>& abandoned)> work) {
  const bool windowThread = OnWindowThread();
  if (windowThread && g_overdueServer == ServerOfNewWorkers()) return std::nullopt;
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    std::optional<T> result;
    std::atomic<bool> abandoned{false};
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, work = std::move(work)] {
    T value = work(shared->abandoned);
    std::lock_guard<std::mutex> lock(shared->m);
    shared->result = std::move(value);
    shared->cv.notify_all();
  }).detach();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCupsBoundMs);
  auto ready = [&] {
    std::lock_guard<std::mutex> lock(shared->m);
    return shared->result.has_value();
  };
  // A scheduler that works answers within a moment; only a longer wait keeps the windows drawn,
  // so no event of the caller's is handled in between when it need not be.
  {
    std::unique_lock<std::mutex> lock(shared->m);
    shared->cv.wait_for(lock, std::chrono::milliseconds(kCupsQuietMs),
                        [&] { return shared->result.has_value(); });
  }
  if (windowThread && !ready()) {
    // The windows go on being drawn while the scheduler is asked; the user's input waits.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (ready() || std::chrono::steady_clock::now() >= deadline) loop.quit();
    });
    poll.start(10);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  std::unique_lock<std::mutex> lock(shared->m);
  if (!shared->cv.wait_until(lock, deadline, [&] { return shared->result.has_value(); })) {
    shared->abandoned = true;
    if (windowThread && !g_overdueServer) {
      g_overdueServer = ServerOfNewWorkers();
      QTimer::singleShot(0, QCoreApplication::instance(), [] { g_overdueServer.reset(); });
    }
    return std::nullopt;
  }
  return std::move(shared->result);
}

// Why a request failed: a scheduler that answered says "not found" (or nothing went wrong at all); anything else is a
// connection that broke or timed out.
CupsService ServiceAfterFailure(const CupsCalls& cups) {
  const ipp_status_t status = cups.cupsLastError();
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND
             ? CupsService::Answers
             : CupsService::NoAnswer;
}

}  // namespace

std::string CupsServiceText(CupsService state) {
  switch (state) {
    case CupsService::NotRunning:
      return "Der Druckdienst (CUPS) läuft nicht: es stehen keine Drucker zur Verfügung.\nBitte "
             "starten Sie den Druckdienst oder wenden Sie sich an Ihren Systembetreuer.";
    case CupsService::NoAnswer:
      return "Der Druckdienst (CUPS) antwortet nicht.\nBitte versuchen Sie es später noch einmal "
             "oder starten Sie den Druckdienst neu.";
    case CupsService::LibraryMissing:
      return Cups().problem;
    case CupsService::Answers:
      break;
  }
  return {};
}

CupsService ProbeCups() {
  if (!Cups().calls) return CupsService::LibraryMissing;
  const CupsCalls& cups = *Cups().calls;
  std::optional<CupsService> state = Bounded<CupsService>([&cups](const std::atomic<bool>&) {
    Connection link(cups);
    if (!link.get()) return CupsService::NotRunning;
    ipp_t* request = cups.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ipp_t* response = cups.cupsDoRequest(link.get(), request, "/");
    const bool answered = response != nullptr || cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    cups.ippDelete(response);
    return answered ? CupsService::Answers : ServiceAfterFailure(cups);
  });
  return state ? *state : CupsService::NoAnswer;
}

CupsFacts AskCupsForFacts(const std::string& queue, const PrinterOptions& options) {
  if (!Cups().calls) return {CupsService::LibraryMissing, std::nullopt};
  const CupsCalls& cups = *Cups().calls;
  std::optional<CupsFacts> answer =
      Bounded<CupsFacts>([&cups, queue, options](const std::atomic<bool>&) {
        CupsFacts out;
        Connection link(cups);
        if (!link.get()) {
          out.service = CupsService::NotRunning;
          return out;
        }
        http_t* http = link.get();
        cups_dest_t* dest = cups.cupsGetNamedDest(http, queue.c_str(), nullptr);
        if (!dest) {
          out.service = ServiceAfterFailure(cups);
          return out;
        }
        PrinterFacts facts;
        const char* accepting =
            cups.cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (accepting && std::string(accepting) == "false")
          facts.refusal = "Die Druckerwarteschlange nimmt derzeit keine Aufträge an.";
        const char* state = cups.cupsGetOption("printer-state", dest->num_options, dest->options);
        facts.stopped = state && std::string(state) == std::to_string(int(IPP_PSTATE_STOPPED));
        if (cups_dinfo_t* info = cups.cupsCopyDestInfo(http, dest)) {
          facts.twoSided = cups.cupsCheckDestSupported(http, dest, info, CUPS_SIDES,
                                                  CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
          cups_size_t size;
          const int width = int(std::lround(options.paperWidthMm * 100));
          const int length = int(std::lround(options.paperHeightMm * 100));
          if (cups.cupsGetDestMediaBySize(http, dest, info, width, length, CUPS_MEDIA_FLAGS_DEFAULT,
                                     &size)) {
            facts.leftMm = size.left / 100.0;
            facts.topMm = size.top / 100.0;
            facts.rightMm = size.right / 100.0;
            facts.bottomMm = size.bottom / 100.0;
          } else {
            char paper[96];
            std::snprintf(paper, sizeof paper, "%s (%.0f x %.0f mm)",
                          options.paperKey == "Custom" ? "" : options.paperKey.c_str(),
                          options.paperWidthMm, options.paperHeightMm);
            facts.missingPaper = paper[0] == ' ' ? paper + 1 : paper;
          }
          cups.cupsFreeDestInfo(info);
        }
        cups.cupsFreeDests(1, dest);
        out.facts = options.orientation == 2 ? Turned(facts) : facts;
        return out;
      });
  if (!answer) return {CupsService::NoAnswer, std::nullopt};
  return *answer;
}

CupsPrinterList AskCupsForPrinters() {
  if (!Cups().calls) return {CupsService::LibraryMissing, {}, {}};
  const CupsCalls& cups = *Cups().calls;
  std::optional<CupsPrinterList> answer =
      Bounded<CupsPrinterList>([&cups](const std::atomic<bool>&) {
        CupsPrinterList out;
        Connection link(cups);
        if (!link.get()) {
          out.service = CupsService::NotRunning;
          return out;
        }
        cups_dest_t* dests = nullptr;
        const int count = cups.cupsGetDests2(link.get(), &dests);
        if (count == 0 && cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
            cups.cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
          out.service = ServiceAfterFailure(cups);
        for (int i = 0; i < count; ++i) {
          // Instances (queue/instance) are settings of a queue, not printers of their own.
          if (dests[i].instance) continue;
          out.names.push_back(dests[i].name);
          if (dests[i].is_default) out.defaultName = dests[i].name;
        }
        cups.cupsFreeDests(count, dests);
        return out;
      });
  if (!answer) return {CupsService::NoAnswer, {}, {}};
  return *answer;
}

int SubmitToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                 const std::vector<std::pair<std::string, std::string>>& options, bool held,
                 std::string& error) {
  struct Outcome {
    int id = 0;
    std::string error;
  };
  if (!Cups().calls) {
    error = Cups().problem;
    return 0;
  }
  // The library lives to the end of the run: a worker past its bound may still use it.
  const CupsCalls& cups = *Cups().calls;
  std::optional<Outcome> outcome = Bounded<Outcome>([&cups, queue, title, pdf, options,
                                                     held](const std::atomic<bool>& abandoned) {
    Outcome out;
    Connection link(cups);
    http_t* http = link.get();
    if (!http) {
      out.error = CupsServiceText(CupsService::NotRunning);
      return out;
    }
    cups_option_t* list = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
      count = cups.cupsAddOption(name.c_str(), value.c_str(), count, &list);
    if (held) count = cups.cupsAddOption("job-hold-until", "indefinite", count, &list);
    const int id = cups.cupsCreateJob(http, queue.c_str(), title.c_str(), count, list);
    cups.cupsFreeOptions(count, list);
    if (id == 0) {
      out.error = Reason(cups, cups.cupsLastError());
      return out;
    }
    bool sent = !abandoned && cups.cupsStartDocument(http, queue.c_str(), id, title.c_str(),
                                                     CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    constexpr size_t kChunk = 64 * 1024;
    for (size_t at = 0; sent && at < pdf.size(); at += kChunk)
      sent = !abandoned &&
             cups.cupsWriteRequestData(http, pdf.data() + at, std::min(kChunk, pdf.size() - at)) ==
                 HTTP_STATUS_CONTINUE;
    // The document ends even after a failed write, so the scheduler answers with its status.
    const ipp_status_t status = cups.cupsFinishDocument(http, queue.c_str());
    if (sent && !abandoned && status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
      out.id = id;
      return out;
    }
    out.error =
        Reason(cups, status > IPP_STATUS_OK_EVENTS_COMPLETE ? status : IPP_STATUS_ERROR_INTERNAL);
    // Whatever arrived of it must not print as a part, nor print after we said it did not.
    cups.cupsCancelJob2(http, queue.c_str(), id, 0);
    return out;
  });
  if (!outcome) {
    error = CupsServiceText(CupsService::NoAnswer);
    return 0;
  }
  if (outcome->id == 0) error = outcome->error;
  return outcome->id;
}

bool ReleaseCupsJob(int id, std::string& error) {
  if (!Cups().calls) {
    error = Cups().problem;
    return false;
  }
  const CupsCalls& cups = *Cups().calls;
  std::optional<std::string> outcome = Bounded<std::string>([&cups, id](const std::atomic<bool>&) {
    Connection link(cups);
    if (!link.get()) return CupsServiceText(CupsService::NotRunning);
    ipp_t* request = cups.ippNewRequest(IPP_OP_RELEASE_JOB);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(id);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      cups.cupsUser());
    cups.ippDelete(cups.cupsDoRequest(link.get(), request, "/jobs"));
    const ipp_status_t status = cups.cupsLastError();
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE ? std::string() : Reason(cups, status);
  });
  error = outcome ? *outcome : CupsServiceText(CupsService::NoAnswer);
  return error.empty();
}

void CancelCupsJob(const std::string& queue, int id) {
  if (!Cups().calls || id == 0) return;
  const CupsCalls& cups = *Cups().calls;
  // A scheduler that does not answer now drops nothing either: the held job stays held.
  (void)Bounded<bool>([&cups, queue, id](const std::atomic<bool>&) {
    Connection link(cups);
    return link.get() &&
           cups.cupsCancelJob2(link.get(), queue.c_str(), id, 0) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  });
}

}  // namespace kalvo
