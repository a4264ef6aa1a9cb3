#pragma once
// The program-wide values of one output run: which document, where it goes and what the run
// left behind (the PDF written last). Owned by the output routine and its commands.
#include <string>

namespace kalvo {

// OutputMode codes (Layout().OutputMode).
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

// Dispatch kind of the selected overview document (2 letter service, 3 e-mail, else 0).
int& SelectedDispatch();
// Set while an e-mail copy is produced: the PDF goes to printer 5's role, protected.
int& CopyOutput();
// The PDF command leaves the component's open-after-write option as its caller set it.
int& PdfShowOptionPreset();
// Set while the routine writes through the PDF component.
int& PdfOutputActive();
// Full path of the PDF written last.
std::string& PdfFileName();
// The backup PDF after saving: no output state is recorded while it is set.
bool& BackupPdfMode();
// How many output states were recorded: a caller compares it before and after a command to
// learn whether its output happened.
long& OutputsRecorded();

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
OutputTally& OutputOutcomes();
void NoteOutputOutcome(bool completed);

// Output mode for the length of one call, back to 0 on every way out.
struct OutputModeScope {
  explicit OutputModeScope(int mode);
  ~OutputModeScope();
  OutputModeScope(const OutputModeScope&) = delete;
  OutputModeScope& operator=(const OutputModeScope&) = delete;
};

// A flag set for the length of one call.
struct FlagScope {
  FlagScope(int& flag, int value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  int& flag_;
  int saved_;
};

}  // namespace kalvo
