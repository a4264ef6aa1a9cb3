#pragma once
// The overview's refill from the store. The rows of the documents are read off the window's
// thread: the first screenful is shown as soon as it is in, the whole list, its summary line and
// its sums once every row is. A refill asked for meanwhile takes the place of the one running,
// whose rows are never shown. The start-up's refill waits for the window's first paint. A
// report's refill (a report kind set) reads and collects at once, as it always has.
#include <functional>

class QObject;

namespace kalvo {

class CKentoDlg;

void RefillOverview(CKentoDlg& dlg);
// The start-up's refill waits for the window's first paint, so the window shows at once (with
// the list empty for that moment). Another refill in between takes its place.
void RefillOverviewAfterFirstPaint(CKentoDlg& dlg);
bool OverviewRefillWaiting(const CKentoDlg& dlg);
// Rows are being read for the list: it shows older rows or only the first screenful.
bool OverviewRefillRunning(const CKentoDlg& dlg);
// Runs the waiting refill and finishes the running one now, for a reader of the rows that cannot
// wait; false when none waited or ran.
bool RunWaitingOverviewRefill(CKentoDlg& dlg);
// Starts the waiting start-up refill, waits for the running one, a bounded time, and shows its
// rows now: code that changes or reads the rows in the same step sees the whole list, and
// nothing it writes is replaced after.
void FinishOverviewRefill(CKentoDlg& dlg);
// Queued once the start-up's refill has shown its rows (queued at once when none waits).
void AfterStartupRefill(CKentoDlg& dlg, std::function<void()> step);
// Emits refillDone() whenever a refill's rows are all shown (or it ended without any).
QObject* OverviewRefillSignals(CKentoDlg& dlg);

// The summary line, the editor's type and the first row's selection after the list was filled.
void ShowFilledOverview(CKentoDlg& dlg, int rows, int offset, int firstType);

}  // namespace kalvo
