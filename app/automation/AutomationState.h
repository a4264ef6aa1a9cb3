#pragma once
// What the unattended runs (-D letter command file, -G customer template) achieved, so the
// exit tells the caller the truth: the ".OK" copy of the -G template only after its document
// was stored and, when output was asked for, output, and the exit code of an -E run per
// outcome. The main window keeps it for its run.
#include <string>

namespace kalvo {

// The exit code of an -E run. 1 stays what it always was: the program ended at once on a
// profile, a field it names or a table it cannot use.
enum class RunOutcome : int {
  Done = 0,
  ConfigurationUnusable = 1,
  InputRefused = 2,     // command file, template, customer number, a value the save refuses
  StoreNotWritten = 3,  // the store (or the data folder) could not take the document
  OutputFailed = 4,     // stored, but not printed or sent as asked
  NotRun = 5,           // nothing was done: another kalvo window runs, or the run was ended first
};

struct AutomationRecord {
  bool autoDocumentDone = false;     // the -G document is stored (and output when asked)
  bool letterDone = false;           // the -D letter is stored (and output when asked)
  bool autoDocumentPosted = false;   // cmd::AutoCreateDocument queued automatically (once per run)
  bool startupAutomationRan = false;  // the start-up's own -D and -G steps have begun
  bool firstPageWaiting = false;      // the online window's first page came before them
  bool lastSaveStoreFailed = false;  // the last save was refused by the store, not its checks
  RunOutcome outcome = RunOutcome::Done;  // the first failure of the run
};

// A stored document counts as done when it got an ID and, when output was wanted, the output
// completed.
bool AutomationStepSucceeded(int savedDocumentId, bool outputWanted, bool outputCompleted);

// Keeps the run's first failure: a later step does not hide why the run went wrong first.
void NoteRunOutcome(AutomationRecord& record, RunOutcome outcome);

}  // namespace kalvo
