#pragma once
// What filling the editor from a document, and a document from the editor, needs of the main
// window: its edits taken and shown, the type, the document being edited, the recipient block,
// the conditions, the title and caption, the window's texts, the country, the grid and its
// columns and totals, the conditions line, the status line, the message and the overview.
#include <string>

#include "app/ui/WindowTexts.h"
#include "documents/SaveHeader.h"

class QComboBox;
class QTextEdit;

namespace kalvo {

class ConditionsPart;
class ItemGridPart;
class OverviewPart;
class RecipientPart;
struct DocumentRecord;

class EditorFillHost {
 public:
  virtual ~EditorFillHost() = default;
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual int DocumentType() const = 0;
  virtual void SetDocumentType(int type) = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual RecipientPart& RecipientBlock() = 0;
  virtual ConditionsPart& ConditionsBlock() = 0;
  virtual void SetRecipientCaption(const std::string& customerNumber) = 0;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual const WindowTexts& Texts() const = 0;
  virtual void SetText(std::string WindowTexts::*field, std::string value) = 0;
  virtual QComboBox* CountryCombo() = 0;
  virtual void SetupGridColumns(bool dunningLetter) = 0;
  virtual ItemGridPart& Grid() = 0;
  virtual void CalculateTotals() = 0;
  virtual void UpdateConditionsLine() = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual std::string MessageText() const = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual EditorHeader ReadEditorValues() = 0;
  virtual OverviewPart& Overview() = 0;
};

}  // namespace kalvo
