#pragma once
// What the unattended runs need to hear back from the save and the output commands, which
// they reach only by command id. The save and output subjects install these; the defaults
// report failure, so nothing counts as done until they do.
#include <functional>
#include <string>

#include "app/ui/DocumentSave.h"
#include "app/ui/OutputCommands.h"

namespace kalvo {

class CKentoDlg;

struct AutomationSteps {
  // The ID of the header row the most recent save (command 1) wrote; 0 when that save stored
  // nothing (refused, cancelled, database error).
  std::function<int()> lastSavedDocumentId = [] { return 0; };
  // Whether the most recent print button command completed its output: printed, PDF
  // written or sent, and the output recorded.
  std::function<bool()> outputCompleted = [] { return false; };
  // The customer's address into the recipient block, searched by customer number; true when
  // exactly that customer was found. The address search unless replaced.
  std::function<bool(CKentoDlg&, int customerNumber)> takeCustomer;
};
AutomationSteps& AutomationHooks();

// Once the start-up has finished: the command file (-D), then the automatic document (-G), and
// with -E the end of the run.
void RunStartupAutomation(CKentoDlg& dlg);
// Queues the automatic document (command 40160) unless this run has queued it already.
void PostAutomaticDocument(CKentoDlg& dlg);

constexpr int kCmdOpenTemplate = 40115;
constexpr int kCmdOpenTemplateFromBackup = 40159;
constexpr int kCmdAutoCreateDocument = 40160;

}  // namespace kalvo
