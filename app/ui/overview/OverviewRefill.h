#pragma once
// The overview's refill from the store. The rows of the documents are read off the window's
// thread: the first screenful is shown as soon as it is in, the whole list and its sums once every
// row is; the summary line's count and sums, read beside the rows, as soon as they are in. A refill
// asked for meanwhile takes the place of the one running, whose rows are never shown. The
// start-up's refill waits for the window's first paint.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kalvo {

class FirstPaintRefill;
class OverviewPart;
class OverviewReading;
class StatusDisplay;

class OverviewRefill : public QObject {
  Q_OBJECT
 public:
  // window: whose first paint the start-up's refill waits for, and where queued steps run.
  OverviewRefill(QWidget& window, OverviewPart& overview, const StatusDisplay& status);
  ~OverviewRefill() override;
  OverviewRefill(const OverviewRefill&) = delete;
  OverviewRefill& operator=(const OverviewRefill&) = delete;

  void Run();
  // The start-up's refill waits for the window's first paint, so the window shows at once (with
  // the list empty for that moment). Another refill in between takes its place.
  void AfterFirstPaint();
  bool Waiting() const { return m_waiting != nullptr; }
  // Rows are being read for the list: it shows older rows or only the first screenful.
  bool Running() const;
  // Runs the waiting refill and finishes the running one now, for a reader of the rows that
  // cannot wait; false when none waited or ran.
  bool RunWaiting();
  // Starts the waiting start-up refill, waits for the running one, a bounded time, and shows its
  // rows now: code that changes or reads the rows in the same step sees the whole list, and
  // nothing it writes is replaced after.
  void Finish();
  // Queued once the start-up's refill has shown its rows (queued at once when none waits).
  void AfterStartup(std::function<void()> step);
  // The summary line, the editor's type and the first row's selection after the list was filled.
  void ShowFilled(int rows, int offset, int firstType);

 signals:
  // Whenever a refill's rows are all shown (or it ended without any).
  void refillDone();
  // The list's first row, whose type the editor takes unless it holds work.
  void firstRowTypeShown(int type);
  // The row selected once the list was filled, announced after the list's signals are back.
  void rowSelected(int row);

 private:
  friend class FirstPaintRefill;
  friend class OverviewReading;
  OverviewReading& Reading();
  bool StartWaiting();
  void Fill();

  // The row selected now, announced once the event that filled the list is over.
  void AnnounceSelectedRow();

  QWidget& m_window;
  OverviewPart& m_overview;
  const StatusDisplay& m_status;
  std::unique_ptr<OverviewReading> m_reading;  // made with the first refill that reads
  std::unique_ptr<FirstPaintRefill> m_waiting;  // the start-up's refill, until it starts
  std::vector<std::function<void()>> m_afterWaiting;
};

}  // namespace kalvo
