#pragma once
// The document editor as the type shows it: the title above the recipient block, the panels, the
// item grid's column set and its dunning captions, the editors' fonts and line measure, and the
// totals under the grid after every change.
#include <span>

#include "app/ui/controls/PartCommand.h"
#include "documents/EditorTotals.h"

namespace kalvo {

class EditedDocument;
class EditorViewHost;
class WindowLayout;

class EditorView {
 public:
  EditorView(EditorViewHost& host, EditedDocument& document, WindowLayout& layout)
      : m_host(host), m_document(document), m_layout(layout) {}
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
  EditorConditions TotalsConditions() const;
  // The total fields under the grid take the grid's total texts.
  void WriteTotalFields();

  // The message editor's first line end over the printed width, plus its margin.
  int CalcGridLayout(bool sample);
  void SetupListFonts();

 private:
  EditorViewHost& m_host;
  EditedDocument& m_document;
  WindowLayout& m_layout;
};

}  // namespace kalvo
