#pragma once
// The output modes and dispatch kinds the output routine works with, and what counts across
// runs: how many output states were recorded and what the outputs of one command really did.
#include <string>

namespace kalvo {

// OutputMode codes.
constexpr int kModeByDocument = 0;
constexpr int kModeWithSlip = 1;
constexpr int kModeWithoutSlip = 2;
constexpr int kModePrintDialog = 3;
constexpr int kModePdf = 4;
constexpr int kModePreview = 5;
constexpr int kModeSlipOnly = 6;
constexpr int kModeFax = 8;

// Dispatch kinds (VERSAND) the output looks at.
constexpr int kDispatchLetterService = 2;
constexpr int kDispatchEmail = 3;
constexpr int kDispatchFax = 5;

// What the outputs of one command really did, whatever the store records: every print job, PDF,
// mail or hand-over the command asked for notes whether it completed (printed, PDF written and
// closed, mail delivered or handed to the mail program). Previews, backup PDFs and e-mail copies
// are no outputs of the document and note nothing.
struct OutputTally {
  int requested = 0;
  int completed = 0;
  // Something was asked for and all of it happened.
  bool AllCompleted() const { return requested > 0 && completed == requested; }
};

// The counts that outlive one output run, kept in one place by the output library.
struct OutputCounts {
  // Output states recorded: a caller compares it before and after a command to learn whether
  // its output happened.
  long recorded = 0;
  OutputTally outcomes;
};
OutputCounts& RunCounts();

inline long& OutputsRecorded() { return RunCounts().recorded; }
inline OutputTally& OutputOutcomes() { return RunCounts().outcomes; }
void NoteOutputOutcome(bool completed);

}  // namespace kalvo
