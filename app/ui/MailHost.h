#pragma once
// What the e-mail commands need of the main window: its editor's recipient, subject and text,
// its current document, its status line and its overview.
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
  virtual int DocumentType() const = 0;
  // The type the commands act on, set without switching the editor's panels.
  virtual void SetActingType(int type) = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual std::string RecipientEmail() const = 0;
  virtual std::string Subject() const = 0;
  // The message editor's text as it is sent: lines joined, trailing blanks gone.
  virtual std::string TrimmedMessageText() const = 0;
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
