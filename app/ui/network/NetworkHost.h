#pragma once
// What the network commands and the link's window side need of the main window: its title and
// status line, its overview and its queued commands.
#include <string>

namespace kalvo {

class OverviewPart;

class NetworkHost {
 public:
  virtual ~NetworkHost() = default;
  // The title with the link's role and count, the overview left as it is.
  virtual void UpdateTitle() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  virtual void PostCommand(int commandId) = 0;
  virtual OverviewPart& Overview() = 0;
  // The overview's row of a document, -1 when it shows none.
  virtual int FindOverviewRow(int id) = 0;
  virtual void InsertOverviewRowFromRecord(const std::string& record) = 0;
  virtual void MarkDocumentDeleted(int id) = 0;
  virtual void RefillOverview() = 0;
};

}  // namespace kalvo
