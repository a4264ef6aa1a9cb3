// The main window's side of an output run.
#include "app/ui/output/WindowPrompts.h"

#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "core/MessageBox.h"
#include "output/OutputState.h"
#include "printing/CPrinterSettings.h"

namespace kalvo {

void WindowPrompts::Tell(const std::string& text) { ShowMessage(text); }

// Anything but a Yes answer counts as no.
bool WindowPrompts::Confirm(const std::string& question) {
  return ShowMessage(question, MessageButtons::YesNo) == DialogResult::Yes;
}

// The dialog opens over the main window. printer1 is const here, so the choice reaches the caller
// as the return value.
std::optional<PrinterSettingsBlocks> WindowPrompts::PrintDialog(
    const PrinterSettingsBlocks& printer1) {
  return RunPrintDialog(printer1, m_controls.Window());
}

void WindowPrompts::ShowStatus(const std::string& text, long docNr) { m_status.Show(text, docNr); }

void WindowPrompts::ClearStatus() { m_status.SetText({}); }

// The tally is held by reference, so whoever passed it in sees the count.
void WindowPrompts::NoteOutcome(bool completed) { m_outcomes.Note(completed); }

}  // namespace kalvo
