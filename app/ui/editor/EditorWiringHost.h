#pragma once
// What the document editor's wiring needs of the main window: the grid and its host, the
// controls by id, the product panel, and the commands and messages the window runs.
class QWidget;

namespace kalvo {

class CProduktStrg;
class ItemGridHost;
class ItemGridPart;

class EditorWiringHost {
 public:
  virtual ~EditorWiringHost() = default;
  virtual ItemGridPart& Grid() = 0;
  // What the grid's editing asks of the window.
  virtual ItemGridHost& GridEditing() = 0;
  virtual QWidget* Control(int id) const = 0;
  virtual CProduktStrg* ProductEntryPanel() = 0;
  virtual void OnCommand(int id) = 0;
  // The grid's context menu, after the event that asked for it.
  virtual void PostGridContextMenu() = 0;
};

}  // namespace kalvo
