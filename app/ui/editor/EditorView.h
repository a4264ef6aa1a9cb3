#pragma once
// The document editor as the type shows it: the title above the recipient block, the panels, the
// item grid's column set and its dunning captions, the editors' fonts and line measure, and the
// totals under the grid after every change.
#include <span>

#include "app/ui/controls/PartCommand.h"
#include "documents/EditorTotals.h"

class QWidget;

namespace kalvo {

class ConditionsPart;
class EditedDocument;
class ItemGridPart;
class StatusDisplay;
class WindowControls;
class WindowLayout;

class EditorView {
 public:
  EditorView(const WindowControls& controls, ItemGridPart& grid, ConditionsPart& conditions,
             const StatusDisplay& status, EditedDocument& document, WindowLayout& layout)
      : m_controls(controls),
        m_grid(grid),
        m_conditions(conditions),
        m_status(status),
        m_document(document),
        m_layout(layout) {}
  static std::span<const PartCommand<EditorView>> Commands();

  // The document becomes one of the type (what carries over is the document's rule), and
  // everything shows it: title, panels, grid columns, conditions line.
  void SetDocumentType(int type);
  void ShowPanelsForType(int type);
  void SetDunningGridCaptions(bool on);
  // The item columns, and the dunning letter's invoice columns.
  void SetupGridColumnsA();
  void SetupGridColumnsB();

  void OnCalculateTotals();
  // The total fields under the grid take the grid's total texts.
  void WriteTotalFields();

  // The message editor's first line end over the printed width, plus its margin.
  int CalcGridLayout(bool sample);
  void SetupListFonts();

 private:
  QWidget* Control(int id) const;

  const WindowControls& m_controls;
  ItemGridPart& m_grid;
  ConditionsPart& m_conditions;
  const StatusDisplay& m_status;
  EditedDocument& m_document;
  WindowLayout& m_layout;
};

}  // namespace kalvo
