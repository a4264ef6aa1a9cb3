#pragma once
// The dunning run from the main window (Alt+M, and popup 154 at the title).
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class DocumentSaveCommands;
class DunningHost;
class OverviewRefill;

class DunningCommands {
 public:
  DunningCommands(DunningHost& host, OverviewRefill& refill, DocumentSaveCommands& saving)
      : m_host(host), m_refill(refill), m_saving(saving) {}
  static std::span<const PartCommand<DunningCommands>> Commands();

  // Letters of the levels 3, 2 and 1 from the overdue invoices; the count in the status line.
  void OnGenerateDunnings();

 private:
  DunningHost& m_host;
  OverviewRefill& m_refill;
  DocumentSaveCommands& m_saving;
};

}  // namespace kalvo
