#pragma once
// One connection to the CUPS scheduler, every wait on it bounded: what a printer tells of
// itself, and the hand-over of a finished job. CUPS can be missing, stopped, stalled or refuse;
// each of these comes back as a failure with its reason in German.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printing/PrinterBackend.h"

typedef struct _http_s http_t;

namespace kalvo {

class CupsConnection {
 public:
  CupsConnection();
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // nullopt when CUPS cannot be reached or has no queue of that name.
  std::optional<PrinterFacts> Facts(const std::string& queue, const PrinterOptions& options);
  // True only when CUPS took the whole document as one job.
  bool Submit(const std::string& queue, const std::string& title, const std::string& pdf,
              const std::vector<std::pair<std::string, std::string>>& options,
              std::string& error);

  // How long one wait for the scheduler may take.
  static constexpr int kConnectMs = 5000;
  static constexpr double kReplySeconds = 30.0;

 private:
  http_t* http_ = nullptr;
};

}  // namespace kalvo
