#pragma once
// The unattended runs: started once the start-up has finished, they reach the save and the
// output commands by command id and take the customer through the address search. A part of
// the main window, reaching it through its automation host.
#include <span>
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "app/ui/automation/AutomationHost.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class CKentoDlg;
class DocumentTemplates;

// The customer's address into the recipient block, searched by customer number; true when
// exactly that customer was found.
using CustomerSearch = bool (*)(CKentoDlg&, int customerNumber);
// Puts a stand-in in place of the address search (nullptr: the search again); every global
// reset puts the search back.
void SetCustomerSearch(CustomerSearch search);
// The search, or its stand-in, run for the window.
bool TakeCustomer(CKentoDlg& dlg, int customerNumber);

class DocumentAutomation {
 public:
  DocumentAutomation(AutomationHost& host, EditedDocument& document, DocumentTemplates& templates)
      : m_host(host), m_document(document), m_templates(templates) {}
  static std::span<const PartCommand<DocumentAutomation>> Commands();

  // Once the start-up has finished: the command file (-D), then the automatic document (-G),
  // and with -E the end of the run.
  void RunStartupAutomation();
  // Queues the automatic document (`cmd::AutoCreateDocument`) unless this run has queued it
  // already.
  void PostAutomaticDocument();
  // The letter of a command file's lines, saved and, with -P, output; 0 when it was to be
  // output, else 1.
  int RunLetterCommandFile(const std::vector<std::string>& lines);
  void OnAutoCreateDocument();

 private:
  // What went wrong in one step of a run, and the exit code it gives.
  struct StepFailure {
    RunOutcome outcome = RunOutcome::Done;
    std::string text;
    bool failed() const { return outcome != RunOutcome::Done; }
  };
  void ReportFailure(const std::string& text, bool showMessage = true);
  void EndUnattendedRun();
  StepFailure SaveAndOutput(bool output);
  void RunCommandFile();

  AutomationHost& m_host;

  EditedDocument& m_document;
  DocumentTemplates& m_templates;
};

}  // namespace kalvo
