#pragma once
// The status command of the overview's selected document, and what the overview's rows do on a
// right click and on keys.
#include <QObject>
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class OverviewListCommands;
class OverviewPart;
class StatusDisplay;
class WindowCommands;
class WindowControls;
struct DocumentRecord;

class OverviewStatusCommands : public QObject {
  Q_OBJECT

 public:
  // current: the document the commands load into and act on.
  OverviewStatusCommands(const WindowControls& controls, const StatusDisplay& status,
                         const WindowCommands& commands, OverviewPart& overview,
                         OverviewListCommands& list, DocumentRecord& current,
                         EditedDocument& document)
      : m_controls(controls),
        m_status(status),
        m_commands(commands),
        m_overview(overview),
        m_list(list),
        m_current(current),
        m_document(document) {}
  static std::span<const PartCommand<OverviewStatusCommands>> Commands();

  void OnChangeDocumentStatus();
  void OnChangeDunningStatus();
  // A right click on a row: it becomes the selected document, whose status dialog opens.
  void OnOverviewRightClick(int row);
  // The right click and the keys (Delete, V, space bar) on the overview's rows.
  void WireOverview();

 signals:
  // The stored document's status changed: it is to be loaded into current as the output
  // loads it, before the sums follow.
  void documentStatusChanged(int id);

 private:
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const WindowCommands& m_commands;
  OverviewPart& m_overview;
  OverviewListCommands& m_list;
  DocumentRecord& m_current;
  EditedDocument& m_document;
};

}  // namespace kalvo
