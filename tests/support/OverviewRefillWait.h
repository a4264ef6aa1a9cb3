#pragma once
// Waits for the overview's refill to show its rows: for the signal that ends it, a bounded
// time, never a fixed one.
#include <QSignalSpy>

#include "app/ui/overview/OverviewRefill.h"

namespace kalvo::test {

inline bool WaitForOverviewRefill(CKentoDlg& dlg, int mostMs = 60000) {
  QSignalSpy done(&dlg.Refill(), &OverviewRefill::refillDone);
  if (!dlg.Refill().Running()) return true;
  return done.wait(mostMs);
}

}  // namespace kalvo::test
