#pragma once
// What the unattended runs (-D letter command file, -G customer template) achieved, so the
// exit tells the caller the truth: the ".OK" copy of the -G template only after its document
// was stored and, when output was asked for, output. The main window keeps it for its run.
#include <string>

namespace kalvo {

struct AutomationRecord {
  bool AutoDocumentDone = false;  // the -G document is stored (and output when asked)
  bool LetterDone = false;        // the -D letter is stored (and output when asked)
  bool AutoDocumentPosted = false;  // 40160 queued automatically (once per run)
};

// A stored document counts as done when it got an ID and, when output was wanted, the output
// completed.
bool AutomationStepSucceeded(int savedDocumentId, bool outputWanted, bool outputCompleted);

}  // namespace kalvo
