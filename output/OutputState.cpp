#include "output/OutputState.h"

#include "core/Globals.h"
#include "core/config/PrintLayout.h"

namespace kalvo {
namespace {

struct OutputValues {
  int selectedDispatch = 0;
  int copyOutput = 0;
  int pdfShowOptionPreset = 0;
  int pdfOutputActive = 0;
  std::string pdfFileName;
  long outputsRecorded = 0;
  OutputTally outcomes;
};
OutputValues g_values;
const bool g_reset = RegisterGlobalReset([] { g_values = OutputValues(); });

}  // namespace

int& SelectedDispatch() { return g_values.selectedDispatch; }
int& CopyOutput() { return g_values.copyOutput; }
int& PdfShowOptionPreset() { return g_values.pdfShowOptionPreset; }
int& PdfOutputActive() { return g_values.pdfOutputActive; }
std::string& PdfFileName() { return g_values.pdfFileName; }
bool& BackupPdfMode() { return State().PdfBackupOutput; }
long& OutputsRecorded() { return g_values.outputsRecorded; }
OutputTally& OutputOutcomes() { return g_values.outcomes; }

void NoteOutputOutcome(bool completed) {
  if (CopyOutput()) return;
  ++g_values.outcomes.requested;
  if (completed) ++g_values.outcomes.completed;
}

OutputModeScope::OutputModeScope(int mode) { Layout().OutputMode = mode; }
OutputModeScope::~OutputModeScope() { Layout().OutputMode = 0; }

}  // namespace kalvo
