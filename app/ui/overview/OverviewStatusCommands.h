#pragma once
// The status command of the overview's selected document, and what the overview's rows do on a
// right click and on keys.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditorDocumentFill;
class OverviewListCommands;
class OverviewPart;
class StatusDisplay;
class WindowCommands;
class WindowControls;
struct DocumentRecord;

class OverviewStatusCommands {
 public:
  // current: the document the commands load into and act on; fill loads it as the output does.
  OverviewStatusCommands(const WindowControls& controls, const StatusDisplay& status,
                         const WindowCommands& commands, OverviewPart& overview,
                         OverviewListCommands& list, EditorDocumentFill& fill,
                         DocumentRecord& current, EditedDocument& document)
      : m_controls(controls),
        m_status(status),
        m_commands(commands),
        m_overview(overview),
        m_list(list),
        m_fill(fill),
        m_current(current),
        m_document(document) {}
  static std::span<const PartCommand<OverviewStatusCommands>> Commands();

  void OnChangeDocumentStatus();
  void OnChangeDunningStatus();
  // A right click on a row: it becomes the selected document, whose status dialog opens.
  void OnOverviewRightClick(int row);
  // The right click and the keys (Delete, V, space bar) on the overview's rows.
  void WireOverview();

 private:
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const WindowCommands& m_commands;
  OverviewPart& m_overview;
  OverviewListCommands& m_list;
  EditorDocumentFill& m_fill;
  DocumentRecord& m_current;
  EditedDocument& m_document;
};

}  // namespace kalvo
