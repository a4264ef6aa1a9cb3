#pragma once
// The main window's side of an output run: its print dialog, its status line, the count of what
// the outputs did, and the reload of a document whose output was recorded, told by a signal.
#include <QObject>

#include "output/OutputDocument.h"

namespace kalvo {

class StatusDisplay;
class WindowControls;
struct OutputTally;

class WindowPrompts : public QObject, public OutputPrompts {
  Q_OBJECT
 public:
  // outcomes: what the outputs of the print command now running really did.
  WindowPrompts(const WindowControls& controls, const StatusDisplay& status, OutputTally& outcomes)
      : m_controls(controls), m_status(status), m_outcomes(outcomes) {}
  void Tell(const std::string& text) override;
  bool Confirm(const std::string& question) override;
  std::optional<PrinterSettingsBlocks> PrintDialog(const PrinterSettingsBlocks& printer1) override;
  void ShowStatus(const std::string& text, long docNr) override;
  void ClearStatus() override;
  void OutputRecorded(int id) override { emit outputRecorded(id); }
  void NoteOutcome(bool completed) override;

 signals:
  // The stored document's output was recorded: it is to be reloaded and its row redrawn.
  void outputRecorded(int id);

 private:
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  OutputTally& m_outcomes;
};

}  // namespace kalvo
