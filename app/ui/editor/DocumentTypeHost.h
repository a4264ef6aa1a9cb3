#pragma once
// What the document-type commands need of the main window: the editor set to a type, the
// overview's waiting rows taken in first, the receipt's message text, the title the type menu
// opens at, and the window's commands.
class QTextEdit;
class QWidget;

namespace kalvo {

class DocumentTypeHost {
 public:
  virtual ~DocumentTypeHost() = default;
  // The overview rows still being read, and the editor's switch to the first one's type, come in
  // now: afterwards they would undo the type the user chose.
  virtual void FinishWaitingOverview() = 0;
  virtual void SetDocumentType(int type) = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual QWidget* Title() = 0;
  virtual bool HasCommand(int id) const = 0;
  virtual void OnCommand(int id) = 0;
};

}  // namespace kalvo
