#pragma once
// How the document editor is reached: the grid's commands, the product panel's actions, the
// grid's signals (the totals, the product panel beside an edit, where the focus goes, the search
// of a typed number) and the keys and clicks of the grid, the cell editor and the title.
#include <memory>
#include <span>

#include "app/ui/itemgrid/ItemGridPart.h"

class QEvent;
class QObject;
class QPoint;

namespace kalvo {

class CProduktStrg;
class DocumentTypeCommands;
class EditExchange;
class EditedDocument;
class EditorSideDialogs;
class EditorView;
class ProductLineCommands;
class WindowCommands;
class WindowControls;
class WindowLayout;

class EditorWiring {
 public:
  EditorWiring(const WindowControls& controls, const WindowCommands& commands,
               const EditExchange& exchange, const WindowLayout& layout, ItemGridPart& grid,
               const EditedDocument& document, EditorView& view, ProductLineCommands& productLine,
               DocumentTypeCommands& typeChoice, EditorSideDialogs& sideDialogs);
  ~EditorWiring();

  // The grid attached to its host, its fonts and columns set, its signals connected and the
  // editor's controls filtered; once, when the window has built its controls.
  void Wire();
  // The command ids RunCommand serves, and the product panel's action codes RunPanelAction does.
  static std::span<const int> CommandIds();
  static std::span<const int> PanelActions();
  void RunCommand(int id);
  void RunPanelAction(int code);
  // Keys and clicks of the grid, the cell editor and the title, ahead of the controls.
  bool FilterEvent(QObject* watched, QEvent* event);
  // The product panel, once the window has made it.
  void SetProductPanel(CProduktStrg* panel) { m_panel = panel; }

 private:
  // The grid and its totals (the overview too, beside the description editor) are disabled
  // while a cell is edited.
  void ShowProductPanel(EditMoment moment, int column);
  // Where the product panel stands beside the editor of the column.
  QPoint ProductPanelPlace(int column) const;
  void SearchTypedProductNumber();

  const WindowControls& m_controls;
  const WindowCommands& m_commands;
  const EditExchange& m_exchange;
  const WindowLayout& m_layout;
  ItemGridPart& m_grid;
  CProduktStrg* m_panel = nullptr;
  const EditedDocument& m_document;
  EditorView& m_view;
  ProductLineCommands& m_productLine;
  DocumentTypeCommands& m_typeChoice;
  EditorSideDialogs& m_sideDialogs;
  // Filters the controls and is the connections' context: both end with the part.
  std::unique_ptr<QObject> m_events;
};

}  // namespace kalvo
