#pragma once
// What the overview's status and deletion commands need of the main window: its overview, its
// current document, its editor's recipient and work, its status line and its commands.
#include <string>

#include "documents/DocumentRecord.h"

class QWidget;

namespace kalvo {

class OverviewPart;

class OverviewStatusHost {
 public:
  virtual ~OverviewStatusHost() = default;
  // The window the status dialog opens over.
  virtual QWidget* Window() = 0;
  virtual OverviewPart& Overview() = 0;
  // The overview's row of a document, -1 when it shows none.
  virtual int FindOverviewRow(int id) = 0;
  // The document the commands load into and act on.
  virtual DocumentRecord& CurrentDocument() = 0;
  // The stored document into the current one, as the output loads it.
  virtual void LoadDocumentForOutput(int id) = 0;
  // A row opened into the editor, as a double click opens it (-1: the current row).
  virtual void OpenOverviewRow(int row) = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  virtual void RunCommand(int commandId) = 0;
};

}  // namespace kalvo
