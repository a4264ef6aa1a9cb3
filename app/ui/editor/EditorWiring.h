#pragma once
// How the document editor is reached: the grid's commands, the product panel's actions, the
// grid's signals and the keys and clicks of the grid, the cell editor and the title.
#include <memory>
#include <span>

class QEvent;
class QObject;

namespace kalvo {

class DocumentTypeCommands;
class EditedDocument;
class EditorSideDialogs;
class EditorView;
class EditorWiringHost;
class ProductLineCommands;

class EditorWiring {
 public:
  EditorWiring(EditorWiringHost& host, const EditedDocument& document, EditorView& view,
               ProductLineCommands& productLine, DocumentTypeCommands& typeChoice,
               EditorSideDialogs& sideDialogs);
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

 private:
  EditorWiringHost& m_host;
  const EditedDocument& m_document;
  EditorView& m_view;
  ProductLineCommands& m_productLine;
  DocumentTypeCommands& m_typeChoice;
  EditorSideDialogs& m_sideDialogs;
  // Filters the controls and is the connections' context: both end with the part.
  std::unique_ptr<QObject> m_events;
};

}  // namespace kalvo
