#pragma once
// What the e-mail commands need of the main window besides the editor's document: its current
// record, its status line and its overview.
#include <string>

#include "documents/DocumentRecord.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"

namespace kalvo {

class MailHost {
 public:
  virtual ~MailHost() = default;
  // The edits into the window's values.
  virtual void TakeEdits() = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  // The window's side of an output run; it reloads a document whose dispatch was recorded.
  virtual OutputPrompts& Prompts() = 0;
  // What the outputs of the print command now running really did.
  virtual OutputTally& OutputOutcomes() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  virtual void RefillOverview() = 0;
  // The overview's selected document: the one a sent text document is recorded for.
  virtual int SelectedDocument() const = 0;
  // The program ends without its questions.
  virtual bool ClosingWithoutAsking() const = 0;
};

}  // namespace kalvo
