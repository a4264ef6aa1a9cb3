#pragma once
// What the overview's rows and clicks need of the main window: the window (the clicks' context),
// the list, the recipient block that follows the selected row, the document being edited, the
// editor's type that follows it, and the editor a double click opens a stored document in.
class QWidget;

namespace kalvo {

class OverviewPart;
class RecipientPart;
struct DocumentRecord;

class OverviewListHost {
 public:
  virtual ~OverviewListHost() = default;
  virtual QWidget* Window() = 0;
  virtual OverviewPart& Overview() = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  // The editor takes the selected row's type, unless it has it or holds work.
  virtual void FollowRowType(int type) = 0;
  virtual void HideGridHint() = 0;
  // The stored document into the editor, once the editor's own work may be replaced.
  virtual void OpenStoredDocument(int id) = 0;
};

}  // namespace kalvo
