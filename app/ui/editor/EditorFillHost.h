#pragma once
// What filling the editor from a stored document, and the output record from the editor's
// document, needs of the main window: its edits taken and shown, the type shown, the record the
// output draws, the title and caption, the country, the grid and its columns and totals, the
// conditions line, the status line, the message editor and the overview.
#include <string>

#include "documents/SaveHeader.h"

class QComboBox;
class QTextEdit;

namespace kalvo {

class ItemGridPart;
class OverviewPart;
struct DocumentRecord;

class EditorFillHost {
 public:
  virtual ~EditorFillHost() = default;
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual void SetDocumentType(int type) = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual void SetRecipientCaption(const std::string& customerNumber) = 0;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual QComboBox* CountryCombo() = 0;
  virtual void SetupGridColumns(bool dunningLetter) = 0;
  virtual ItemGridPart& Grid() = 0;
  virtual void CalculateTotals() = 0;
  virtual void UpdateConditionsLine() = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual EditorHeader ReadEditorValues() = 0;
  virtual OverviewPart& Overview() = 0;
};

}  // namespace kalvo
