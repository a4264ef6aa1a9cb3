#pragma once
// What the SMS document and the text counters need of the main window: its edits taken, the
// recipient's mobile number, the message editor and the type, the document being output and
// the print command's tally, and the status line.
#include <string>

class QTextEdit;

namespace kalvo {

struct DocumentRecord;
struct OutputTally;

class SmsHost {
 public:
  virtual ~SmsHost() = default;
  virtual void TakeEdits() = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual OutputTally& OutputOutcomes() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  // The status line's text; a text of two lines gets the room of the status frame around it.
  virtual void SetStatusText(const std::string& text) = 0;
};

}  // namespace kalvo
