#pragma once
// The dunning run from the main window (Alt+M, and popup 154 at the title).
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class DocumentSaveCommands;
class EditorView;
class OverviewPart;
class OverviewRefill;
class StatusDisplay;
class WindowControls;
struct DocumentRecord;

class DunningCommands {
 public:
  // current: the record the letters are made from.
  DunningCommands(const WindowControls& controls, const StatusDisplay& status, EditorView& view,
                  OverviewPart& overview, DocumentRecord& current, OverviewRefill& refill,
                  DocumentSaveCommands& saving)
      : m_controls(controls),
        m_status(status),
        m_view(view),
        m_overview(overview),
        m_current(current),
        m_refill(refill),
        m_saving(saving) {}
  static std::span<const PartCommand<DunningCommands>> Commands();

  // Letters of the levels 3, 2 and 1 from the overdue invoices; the count in the status line.
  void OnGenerateDunnings();

 private:
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  EditorView& m_view;
  OverviewPart& m_overview;
  DocumentRecord& m_current;
  OverviewRefill& m_refill;
  DocumentSaveCommands& m_saving;
};

}  // namespace kalvo
