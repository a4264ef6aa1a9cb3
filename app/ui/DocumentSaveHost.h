#pragma once
// What the save commands need of the main window: its edits taken and shown, the type, the
// conditions and the recipient, the window's texts, the message, the document being edited and
// the editor's values, the grid, the overview, the marked addresses of a serial save, the run's
// outcomes, the status line, the reload of a changed document and the printers and prompts of
// the backup PDF.
#include <string>

#include "documents/SaveHeader.h"
#include "app/ui/WindowTexts.h"
#include "documents/SaveRules.h"

class QTreeWidget;
class QWidget;

namespace kalvo {

class ConditionsPart;
class ItemGridPart;
class OutputPrompts;
class OverviewPart;
class RecipientPart;
struct AutomationRecord;
struct DocumentRecord;
struct LoadedPrinterSet;

class DocumentSaveHost {
 public:
  virtual ~DocumentSaveHost() = default;
  virtual QWidget* Window() = 0;
  virtual QWidget* Control(int id) const = 0;
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual int DocumentType() const = 0;
  virtual ConditionsPart& ConditionsBlock() = 0;
  virtual RecipientPart& RecipientBlock() = 0;
  virtual const WindowTexts& Texts() const = 0;
  virtual void SetText(std::string WindowTexts::*field, std::string value) = 0;
  virtual std::string MessageText() const = 0;
  virtual DocumentRecord& CurrentDocument() = 0;
  virtual EditorHeader ReadEditorValues() = 0;
  virtual EditorConditions TotalsConditions() const = 0;
  virtual ItemGridPart& Grid() = 0;
  virtual OverviewPart& Overview() = 0;
  virtual QTreeWidget* SelectionList() = 0;
  virtual AutomationRecord& Automation() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
  virtual void LoadDocumentForOutput(int id) = 0;
  virtual LoadedPrinterSet& RolePrinters() = 0;
  virtual OutputPrompts& Prompts() = 0;
};

}  // namespace kalvo
