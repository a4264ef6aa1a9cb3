#pragma once
// An unattended run (-E) without a window: nobody looks at one, so none is built. The start's
// steps, then the command file's letter (-D) and the template's document (-G) on an edited
// document of its own, saved and output by the routines the window's commands use, and the end.
// Where a step needs the window, the run goes through the window as before: another workstation
// linked, or the mail-job server.
#include <string>
#include <vector>

#include "app/automation/AutomationState.h"
#include "app/automation/UnattendedSteps.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorLines.h"
#include "app/editor/StoredDocumentOutput.h"
#include "documents/DocumentRecord.h"
#include "documents/OverviewRowData.h"
#include "output/OutputState.h"
#include "printing/PrinterRoles.h"

namespace kalvo {

// The output's questions and notes where nobody is there: the prompter answers and logs them.
class UnattendedPrompts : public OutputPrompts {
 public:
  explicit UnattendedPrompts(OutputTally& outcomes) : m_outcomes(outcomes) {}
  // The stored document whose output was recorded is read again, as the run's current one.
  using Recorded = std::function<void(int id)>;
  void SetRecorded(Recorded recorded) { m_recorded = std::move(recorded); }

  void Tell(const std::string& text) override;
  bool Confirm(const std::string& question) override;
  std::optional<PrinterSettingsBlocks> PrintDialog(const PrinterSettingsBlocks& printer1) override;
  void ShowStatus(const std::string& text, long docNr) override;
  void ClearStatus() override {}
  void OutputRecorded(int id) override;
  void NoteOutcome(bool completed) override { m_outcomes.Note(completed); }

 private:
  OutputTally& m_outcomes;
  Recorded m_recorded;
};

class UnattendedRun {
 public:
  UnattendedRun();
  UnattendedRun(const UnattendedRun&) = delete;
  UnattendedRun& operator=(const UnattendedRun&) = delete;

  // Whether the options ask for a run this class does without the window.
  static bool WithoutWindow();

  // The start's steps; false when the run cannot go on (its outcome noted, the reason told).
  [[nodiscard]] bool Start(const std::string& programFolder, long long updaterSize);
  // The command file's letter (-D), when one is named.
  void RunCommandFile();
  // The template's document (-G), when one is asked for.
  void RunTemplateDocument();
  // The template a backup copy asks for, written from the document as it now stands.
  void SavePostedTemplate();
  // The document the output works on, loaded from the store.
  DocumentRecord& Current() { return m_current; }
  // The end of a run that was not stopped by a signal: the ".OK" copy of a stored template
  // document and the offer of the copies still waiting.
  void EndAsked();
  // The last entry of the event log, and the run's exit code: 0 only for work that happened.
  int Finish();

  const AutomationRecord& Automation() const { return m_automation; }

 private:
  void ReportFailure(const std::string& text);
  void RunLetter(const std::vector<std::string>& lines);
  StepFailure SaveAndOutput(bool output);
  void CheckPrintersOnce();
  // The document's new type, and its totals anew.
  void SetDocumentType(int type);
  void CalculateTotals();
  bool TakeCustomer(int customerNumber);
  void TakeAddress(int row);
  bool OpenTemplateFile(const std::string& path);
  bool OpenTemplateNumber(int number);
  // One save of the document as new; the header row stored, 0 when none was.
  int SaveNew();
  void WriteBackupPdf();
  // The print button on the stored document, and the document's own way out in it: an e-mail or
  // SMS document is read back and sent again, any other output by its dispatch kind.
  void PrintButton();
  void PrintDocument();
  void SendStoredMessage(bool email);
  void ReloadRecorded(int id);
  // The document's overview row selected, as the window's overview selects a row it writes.
  void SelectRow(const OverviewRowData& row);
  int CountryCode() const;
  GridRows Rows() const;

  EditedDocument m_document;
  // The item lines as the grid would hold them, their totals, and the message text.
  std::vector<ItemLine> m_lines;
  GridTotals m_totals;
  std::string m_message;
  int m_countryIndex = -1;

  AutomationRecord m_automation;
  DocumentRecord m_current;
  LoadedPrinterSet m_printers;
  OutputTally m_outcomes;
  OutputSelection m_selection;
  UnattendedPrompts m_prompts;
  SelectedOutput m_output;
  bool m_printersChecked = false;
  int m_lastSavedId = 0;
};

}  // namespace kalvo
