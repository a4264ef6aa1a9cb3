#pragma once
// Talking to the CUPS scheduler: what a printer tells of itself, the printers there are, and the
// hand-over of a finished job. Every conversation runs on a thread of its own and the caller
// waits for it at most kCupsBoundMs, and the window's thread only once for one action: a stopped
// or stalled scheduler costs the window a few seconds, never minutes. CUPS can be missing, stalled
// or refuse; each comes back with its reason in German.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printing/PrinterBackend.h"

namespace kalvo {

// LibraryMissing: libcups itself cannot be loaded (its reason in CupsServiceText).
enum class CupsService { Answers, NotRunning, NoAnswer, LibraryMissing };

// The user's words for a scheduler that is not there or does not answer; empty for Answers.
std::string CupsServiceText(CupsService state);

// Asks the scheduler for anything at all.
CupsService ProbeCups();

struct CupsFacts {
  CupsService service = CupsService::Answers;
  std::optional<PrinterFacts> facts;  // nullopt: no queue of that name (or no answer)
};
CupsFacts AskCupsForFacts(const std::string& queue, const PrinterOptions& options);

struct CupsPrinterList {
  CupsService service = CupsService::Answers;
  std::vector<std::string> names;
  std::string defaultName;
};
CupsPrinterList AskCupsForPrinters();

// The job's id when CUPS took the whole document as one job; 0 (why in error) when it did not. A
// job the scheduler had begun to take when the wait ended is cancelled as soon as it answers
// again. A held job waits in the queue until it is released.
int SubmitToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                 const std::vector<std::pair<std::string, std::string>>& options, bool held,
                 std::string& error);
// Lets a held job print; false (why in error) when CUPS did not.
bool ReleaseCupsJob(int id, std::string& error);
// Drops a job, held or not; nothing more of it prints.
void CancelCupsJob(const std::string& queue, int id);

// The overall bound of one conversation.
inline constexpr int kCupsBoundMs = 5000;

}  // namespace kalvo
