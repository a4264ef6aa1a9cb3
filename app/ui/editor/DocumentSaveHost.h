#pragma once
// What the save commands need of the main window: its edits taken and shown, the record the
// output draws and the editor's values, the grid, the overview, the marked addresses of a serial
// save, the run's outcomes, the status line, the reload of a changed document and the printers
// and prompts of the backup PDF.
#include <string>

#include "documents/SaveHeader.h"
#include "documents/SaveRules.h"

class QTreeWidget;
class QWidget;

namespace kalvo {

class ItemGridPart;
class OutputPrompts;
class OverviewPart;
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
