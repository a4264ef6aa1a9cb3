#pragma once
// The unattended runs: started once the start-up has finished, they reach the save and the
// output commands by command id and take the customer through the address search. A part of
// the main window.
#include <span>
#include <string>
#include <vector>

#include "app/automation/AutomationState.h"
#include "app/automation/UnattendedSteps.h"
#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class AddressSearchCommands;
class DocumentSaveCommands;
class DocumentTemplates;
class DocumentTypeCommands;
class EditExchange;
class EditorView;
class RecipientPart;
class StatusDisplay;
class WindowCommands;
class WindowControls;
class WindowEnd;
struct LoadedPrinterSet;
struct OutputTally;

// The customer's address into the recipient block and shown in its edits; true when exactly
// that customer was found.
using CustomerSearch = bool (*)(int customerNumber, RecipientPart& recipient,
                                const EditExchange& exchange);
// Puts a stand-in in place of the address search (nullptr: the search again); every global
// reset puts the search back.
void SetCustomerSearch(CustomerSearch search);

class DocumentAutomation {
 public:
  // automation: what this run's unattended steps achieved, which the exit reads; outcomes: what
  // the outputs of the print command now running really did; printers: the role printers, checked
  // before the run's first output.
  DocumentAutomation(const WindowControls& controls, const StatusDisplay& status,
                     const EditExchange& exchange, const WindowCommands& commands, WindowEnd& end,
                     RecipientPart& recipient, EditorView& view, DocumentTypeCommands& typeChoice,
                     AddressSearchCommands& addressSearch, const DocumentSaveCommands& saving,
                     AutomationRecord& automation, OutputTally& outcomes, EditedDocument& document,
                     DocumentTemplates& templates, LoadedPrinterSet& printers)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_commands(commands),
        m_end(end),
        m_recipient(recipient),
        m_view(view),
        m_typeChoice(typeChoice),
        m_addressSearch(addressSearch),
        m_saving(saving),
        m_automation(automation),
        m_outcomes(outcomes),
        m_document(document),
        m_templates(templates),
        m_printers(printers) {}
  static std::span<const PartCommand<DocumentAutomation>> Commands();

  // Once the start-up has finished: the command file (-D), then the automatic document (-G),
  // and with -E the end of the run.
  void RunStartupAutomation();
  // Queues the automatic document (`cmd::AutoCreateDocument`) unless this run has queued it
  // already.
  void PostAutomaticDocument();
  // The online window's first page asks for the automatic document; before the start-up's
  // letter it waits for it, so the letter does not take that document's recipient.
  void OnFirstPageLoaded();
  // The letter of a command file's lines, saved and, with -P, output; 0 when it was to be
  // output, else 1.
  int RunLetterCommandFile(const std::vector<std::string>& lines);
  void OnAutoCreateDocument();

 private:
  void ReportFailure(const std::string& text, bool showMessage = true);
  void EndUnattendedRun();
  StepFailure SaveAndOutput(bool output);
  // The configured printers checked and loaded, once per run: each check asks the print service.
  void CheckPrintersOnce();
  void RunCommandFile();
  // The customer's address into the recipient block, searched by customer number (or by the
  // stand-in); true when exactly that customer was found.
  bool TakeCustomer(int customerNumber);

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  const WindowCommands& m_commands;
  WindowEnd& m_end;
  RecipientPart& m_recipient;
  EditorView& m_view;
  DocumentTypeCommands& m_typeChoice;
  AddressSearchCommands& m_addressSearch;
  const DocumentSaveCommands& m_saving;
  AutomationRecord& m_automation;
  OutputTally& m_outcomes;
  EditedDocument& m_document;
  DocumentTemplates& m_templates;
  LoadedPrinterSet& m_printers;
  bool m_printersChecked = false;
};

}  // namespace kalvo
