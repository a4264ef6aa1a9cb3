#pragma once
// What the unattended runs need of the main window: its recipient block, subject, text and
// dispatch way to fill, its document types, its save and print commands with what they did,
// its status line and its end.
#include <string>

#include "app/automation/AutomationState.h"
#include "app/ui/editor/RecipientPart.h"
#include "output/OutputState.h"

namespace kalvo {

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // The edits into the window's values, and the values back into the edits.
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  // The country combo's entry of the country named; the first entry when none matches.
  virtual void SelectCountry(const std::string& country) = 0;
  // Line ends as the editor keeps them.
  virtual void SetMessageText(const std::string& text) = 0;
  // The editor switched to a letter, as its type command does.
  virtual void SwitchToLetter() = 0;
  virtual void SetDocumentType(int type) = 0;
  // The customer's address into the recipient block, searched by customer number; true when
  // exactly that customer was found.
  virtual bool TakeCustomer(int customerNumber) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  // The status line's text alone: no new colour, nothing in the event log.
  virtual void SetStatusLineText(const std::string& text) = 0;
  virtual void RunCommand(int commandId) = 0;
  virtual void PostCommand(int commandId) = 0;
  // The header row the last save command stored, 0 when it stored nothing.
  virtual int LastSavedId() const = 0;
  // What this run's unattended steps achieved; the exit reads it.
  virtual AutomationRecord& Automation() = 0;
  // What the outputs of the print command now running really did.
  virtual OutputTally& OutputOutcomes() = 0;
  virtual void CloseWithoutAsking() = 0;
};

}  // namespace kalvo
