#pragma once
// The output modes and dispatch kinds the output routine works with, and the count of what the
// outputs of one command really did.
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
constexpr int kDispatchSms = 4;
constexpr int kDispatchFax = 5;

// What the outputs of one command really did, whatever the store records: every print job, PDF,
// mail or hand-over the command asked for notes whether it completed (printed, PDF written and
// closed, mail delivered or handed to the mail program). Previews, backup PDFs and e-mail copies
// are no outputs of the document and note nothing.
struct OutputTally {
  int requested = 0;
  int completed = 0;
  void Note(bool done) {
    ++requested;
    if (done) ++completed;
  }
  // Something was asked for and all of it happened.
  bool AllCompleted() const { return requested > 0 && completed == requested; }
};

}  // namespace kalvo
