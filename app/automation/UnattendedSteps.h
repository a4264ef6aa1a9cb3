#pragma once
// What the unattended steps check and say, the same with the window and without it: the command
// file read and checked as a letter, the template document's options checked, and the failure of
// a step with the exit code it gives.
#include <string>
#include <vector>

#include "app/automation/AutomationState.h"
#include "app/automation/LetterCommandFile.h"

namespace kalvo {

struct RecipientValues;

// What went wrong in one step of a run, and the exit code it gives.
struct StepFailure {
  RunOutcome outcome = RunOutcome::Done;
  std::string text;
  bool failed() const { return outcome != RunOutcome::Done; }
};

// The command file's lines, or why it is not run: it could not be read (a FIFO or a device is
// named, not waited for), or it is no letter.
struct LetterCommandLines {
  std::vector<std::string> lines;
  StepFailure failure;
};
LetterCommandLines ReadLetterCommandFile(const std::string& path);

// The -G options checked: the template's path found, or why no document can be made from it.
struct TemplateRequest {
  std::string path;
  StepFailure failure;
};
TemplateRequest CheckTemplateRequest();

// Why the customer is not in the recipient block: the database's own words when the search could
// not run (a damaged file is no unknown customer), else that there is no such customer.
std::string CustomerNotFound(int customerNumber);
// The template document's customer not found: the store's fault when the search could not run,
// else the caller's.
StepFailure CustomerMissing(int customerNumber);
// The save stored nothing: the store refused it, or the document's values were refused.
StepFailure NotStored(bool storeFailed);
// Stored, but not printed or sent as asked.
StepFailure NotOutput();
// The template gave the editor nothing of its document's type.
StepFailure TemplateWithoutDocument(const std::string& path);

// The letter's own address lines into the recipient; its country is the caller's to show.
void TakeLetterAddress(const LetterCommand& letter, RecipientValues& recipient);
// A letter to a customer that is not found goes without an address.
void ClearLetterAddress(RecipientValues& recipient);

// The end of a run: a letter or a template document that was asked for and is not done makes
// the run one that did nothing (it was ended first), unless it failed already.
void NoteStepsNotDone(AutomationRecord& automation);

}  // namespace kalvo
