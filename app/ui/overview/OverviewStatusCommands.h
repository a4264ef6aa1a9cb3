#pragma once
// The status command of the overview's selected document, and what the overview's rows do on a
// right click and on keys. A part of the main window, reaching it through its overview status
// host.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/overview/OverviewStatusHost.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class WindowCommands;

class OverviewStatusCommands {
 public:
  // commands: the status dialog's delete button posts the delete command.
  OverviewStatusCommands(OverviewStatusHost& host, const WindowCommands& commands,
                         EditedDocument& document)
      : m_host(host), m_commands(commands), m_document(document) {}
  static std::span<const PartCommand<OverviewStatusCommands>> Commands();

  void OnChangeDocumentStatus();
  void OnChangeDunningStatus();
  // A right click on a row: it becomes the selected document, whose status dialog opens.
  void OnOverviewRightClick(int row);
  // The right click and the keys (Delete, V, space bar) on the overview's rows.
  void WireOverview();

 private:
  OverviewStatusHost& m_host;
  const WindowCommands& m_commands;
  EditedDocument& m_document;
};

}  // namespace kalvo
