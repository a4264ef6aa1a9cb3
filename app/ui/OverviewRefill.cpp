#include "app/ui/OverviewRefill.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorWork.h"
#include "app/ui/OverviewList.h"
#include "app/ui/OverviewPart.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SqlStatementLog.h"
#include "documents/OverviewRowPositions.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/HeaderReader.h"
#include "documents/store/OverviewFilters.h"
#include "documents/store/ReportAggregation.h"
#include "platform/Decimal.h"

namespace kalvo {

// The refill of the documents that reads on the reader's thread, and what it hands over.
class OverviewReading : public QObject {
  Q_OBJECT
 public:
  explicit OverviewReading(CKentoDlg& dlg);
  ~OverviewReading() override;

  void Start(HeaderReadJob job, int maxRows);
  bool Running() const { return serial_ != 0; }
  void Finish();
  std::vector<std::function<void()>> afterDone;

 signals:
  void refillDone();

 private:
  void TakeResults();
  void ShowFirstRows(HeaderReadResult& result);
  void ShowAllRows(HeaderReadResult& result);
  void Done();

  CKentoDlg& dlg_;
  std::unique_ptr<HeaderReader> reader_;
  unsigned long long serial_ = 0;  // of the refill running; 0 when none runs
  std::string statement_;          // as the SQL log shows it, for a failure's report
  int maxRows_ = 0;
  bool firstShown_ = false;
  bool showing_ = false;  // results are being shown; what that calls waits for nothing
};

namespace {

constexpr char kReadingName[] = "kalvoOverviewReading";
constexpr char kWaitingRefill[] = "kalvoWaitingRefill";
// Long enough for any list the store can give; a read still going after it is dropped.
constexpr std::chrono::milliseconds kFinishWait{60000};

int ScreenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1280;
}

// The rows the list shows at once, a few more for the scroll bar.
int ScreenfulRows(const OverviewPart& list) {
  const int rowHeight = std::max(1, list.fontMetrics().height());
  return std::clamp(list.viewport()->height() / rowHeight + 2, 16, 200);
}

OverviewReading* Reading(const CKentoDlg& dlg) {
  return dlg.findChild<OverviewReading*>(kReadingName, Qt::FindDirectChildrenOnly);
}

OverviewReading& MakeReading(CKentoDlg& dlg) {
  if (OverviewReading* reading = Reading(dlg)) return *reading;
  return *new OverviewReading(dlg);
}

// Watches the paints until one of the main window reaches the screen, then queues the refill.
class FirstPaintRefill : public QObject {
 public:
  explicit FirstPaintRefill(CKentoDlg& dlg) : QObject(&dlg), dlg_(&dlg) {
    setObjectName(kWaitingRefill);
    qApp->installEventFilter(this);
  }
  std::vector<std::function<void()>> after;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CKentoDlg* dlg_;
  bool queued_ = false;
};

FirstPaintRefill* WaitingRefill(const CKentoDlg& dlg) {
  return dlg.findChild<FirstPaintRefill*>(kWaitingRefill, Qt::FindDirectChildrenOnly);
}

void FillOverview(CKentoDlg& dlg);

// The waiting start-up refill, started now; false when none waits.
bool StartWaitingRefill(CKentoDlg& dlg) {
  FirstPaintRefill* waiting = WaitingRefill(dlg);
  if (!waiting) return false;
  std::vector<std::function<void()>> after = std::move(waiting->after);
  delete waiting;
  OverviewReading& reading = MakeReading(dlg);
  for (std::function<void()>& step : after) reading.afterDone.push_back(std::move(step));
  FillOverview(dlg);
  // A refill that showed its rows at once (a report's, or a failed open) has nothing to wait for.
  if (!reading.Running()) {
    for (std::function<void()>& step : reading.afterDone)
      QMetaObject::invokeMethod(&dlg, std::move(step), Qt::QueuedConnection);
    reading.afterDone.clear();
  }
  return true;
}

bool FirstPaintRefill::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || queued_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != dlg_ || !dlg_->windowHandle() ||
      !dlg_->windowHandle()->isExposed())
    return false;
  queued_ = true;
  qApp->removeEventFilter(this);
  // Queued: the paint reaches the screen first.
  QMetaObject::invokeMethod(dlg_, [dlg = QPointer<CKentoDlg>(dlg_)] {
    if (dlg) StartWaitingRefill(*dlg);
  }, Qt::QueuedConnection);
  return false;
}

// The overview's own filter and order over its columns; a top list's grouped query instead.
HeaderQueryInputs RefillInputs(OverviewPart& list, int kind) {
  if (kind == kReportTopCustomers || kind == kReportTopDebtors)
    return TopListInputs(kind, Config().ODBCPROTADRTOP != 0);
  HeaderQueryInputs& overview = list.Query();
  if (overview.m_strHeaderOrder.empty()) overview.m_strHeaderOrder = "ID";
  HeaderQueryInputs in = overview;
  in.m_astrHeaderSelect = OverviewHeaderColumns();
  in.m_strHeaderGroup.clear();
  return in;
}

// A report's refill, on this thread: the report's figures are collected (kinds 20 to 24) or the
// rows added behind those shown.
void FillForReport(CKentoDlg& dlg, int kind) {
  DocumentStore& store = DocumentStoreDb();
  OverviewPart* list = dlg.Overview();
  ShowMessages(store.OpenHeaderDb());
  const QueriedRows read = store.QueryHeaders(RefillInputs(*list, kind), Config().MAXDOKUSANZEIGEN);
  ShowMessages(read.Messages());
  const int rows = read.rows;
  if (kind == 20 || kind == 21 || kind == 23 || kind == 24) {
    if (kind == 20 || kind == 21) store.AddMonthlyTotals(kind == 21 ? 1 : 0);
    else store.FillTopList();
    store.CloseHeaderDb();
    return;
  }
  list->Sums() = OverviewSums();
  const int firstType =
      rows > 0 ? int(LeadingInteger(store.HeaderValue(0, OverviewQueryField("DOCTYPE")))) : kInvoice;
  const int offset = list->RowCount();
  const int limit = Config().MAXDOKUSANZEIGEN;
  const bool complete = !LastQueryStopped() && (limit < 0 || rows < limit);
  {
    // The rows' selection is announced once, after the summary below.
    const QSignalBlocker quiet(list);
    store.ReuseHeaderData(list->Rows().Append(std::move(store.m_apHeaderData), rows,
                                              list->Sums(), false, complete));
  }
  store.CloseHeaderDb();
  ShowFilledOverview(dlg, rows, offset, firstType);
}

void FillOverview(CKentoDlg& dlg) {
  DocumentStore& store = DocumentStoreDb();
  const int kind = store.GetReportKind();
  if (kind != kReportNone) {
    // The report reads the store's arrays; a list still coming is in first.
    FinishOverviewRefill(dlg);
    FillForReport(dlg, kind);
    return;
  }
  ShowMessages(store.OpenHeaderDb());
  if (!store.HeaderOpen()) {
    // The open has shown why; the query fails in turn and the list is emptied, as always.
    OverviewPart* list = dlg.Overview();
    const QueriedRows read = store.QueryHeaders(RefillInputs(*list, kind), Config().MAXDOKUSANZEIGEN);
    ShowMessages(read.Messages());
    const int rows = read.rows;
    list->Sums() = OverviewSums();
    {
      const QSignalBlocker quiet(list);
      list->Rows().Append({}, 0, list->Sums(), true, false);
    }
    store.CloseHeaderDb();
    ShowFilledOverview(dlg, rows, 0, kInvoice);
    return;
  }
  const int maxRows = Config().MAXDOKUSANZEIGEN;
  const HeaderQueryInputs in = RefillInputs(*dlg.Overview(), kind);
  HeaderReadJob job;
  job.connectString = store.m_dbHeader.ConnectString();
  job.topForm = store.m_dbHeader.UsesTopForm();
  job.statement = HeaderQuery(in, store.m_strHeaderTable, job.topForm, maxRows,
                              store.m_dbHeader.LikeOperator());
  // The result arrays follow the learned columns, as the store's own do.
  job.columns = int(std::min(in.m_astrHeaderSelect.size(), store.m_astrHeaderColumns.size()));
  job.maxRows = maxRows;
  job.firstRows = ScreenfulRows(*dlg.Overview());
  job.room = store.TakeSpareHeaderData();
  store.CloseHeaderDb();
  // Logged here, in the order of this thread's statements, before the reader runs it.
  LogSqlStatement(job.statement.Logged());
  MakeReading(dlg).Start(std::move(job), maxRows);
}

}  // namespace

OverviewReading::OverviewReading(CKentoDlg& dlg) : QObject(&dlg), dlg_(dlg) {
  setObjectName(kReadingName);
  reader_ = std::make_unique<HeaderReader>([this] {
    QMetaObject::invokeMethod(this, &OverviewReading::TakeResults, Qt::QueuedConnection);
  });
}

OverviewReading::~OverviewReading() {
  // The reader stops and its thread ends before this object does; a result it posted dies with
  // the object.
  reader_.reset();
}

void OverviewReading::Start(HeaderReadJob job, int maxRows) {
  statement_ = job.statement.Logged();
  maxRows_ = maxRows;
  firstShown_ = false;
  serial_ = reader_->Start(std::move(job));
}

void OverviewReading::Finish() {
  if (!Running() || showing_) return;
  if (!reader_->WaitIdle(kFinishWait)) {
    reader_->Cancel();
    Done();
    return;
  }
  TakeResults();
  if (Running()) Done();  // it ended without a result to show
}

void OverviewReading::TakeResults() {
  if (showing_) return;
  showing_ = true;
  for (HeaderReadResult& result : reader_->Take()) {
    if (result.serial != serial_) continue;  // superseded
    if (result.first)
      ShowFirstRows(result);
    else
      ShowAllRows(result);
  }
  showing_ = false;
}

void OverviewReading::ShowFirstRows(HeaderReadResult& result) {
  OverviewPart* list = dlg_.Overview();
  OverviewSums scratch;
  {
    const QSignalBlocker quiet(list);
    DocumentStoreDb().ReuseHeaderData(
        list->Rows().Append(std::move(result.columns), result.rows, scratch, true, false));
  }
  firstShown_ = true;
  const int firstType = list->Rows().RowData(0).DOCTYPE;
  if (!EditorHoldsWork(dlg_)) dlg_.SetDocumentType(firstType);
  dlg_.UpdateData(false);
  {
    const QSignalBlocker quiet(list);
    list->SetCurrentRow(0);
    list->SetRowSelected(0, true);
  }
  QMetaObject::invokeMethod(&dlg_, [dlg = QPointer<CKentoDlg>(&dlg_), list] {
    if (!dlg) return;
    if (const int row = list->CurrentRow(); list->IsRowSelected(row)) OnOverviewItemChanged(*dlg, row);
  }, Qt::QueuedConnection);
  list->viewport()->update();
}

void OverviewReading::ShowAllRows(HeaderReadResult& result) {
  // Ended from here on: what the showing calls (the lock marks look rows up) finds no refill
  // to wait for.
  serial_ = 0;
  OverviewPart* list = dlg_.Overview();
  if (result.failed) ShowFailure(HeaderQueryFailure(result.error, statement_));
  if (result.incomplete) ShowMessage(kIncompleteListText);
  const int rows = result.rows;
  const bool complete = maxRows_ < 0 || rows < maxRows_;
  // What the user did with the first screenful stays: its rows are the first of the whole list.
  const int current = firstShown_ ? list->CurrentRow() : -1;
  const std::vector<int> selected = firstShown_ ? list->SelectedRows() : std::vector<int>();
  const int scrolled = list->verticalScrollBar()->value();
  list->Sums() = OverviewSums();
  {
    const QSignalBlocker quiet(list);
    DocumentStoreDb().ReuseHeaderData(list->Rows().Append(std::move(result.columns), rows,
                                                          list->Sums(), true, complete));
    if (current >= 0 && current < rows) list->SetCurrentRow(current);
    for (int row : selected)
      if (row < rows) list->SetRowSelected(row, true);
    if (current >= 0 && current < rows && std::find(selected.begin(), selected.end(), current) == selected.end())
      list->SetRowSelected(current, false);
  }
  list->verticalScrollBar()->setValue(scrolled);
  if (firstShown_ && rows > 0) {
    dlg_.ShowStatus(OverviewSummaryText(rows, list->Sums(), ScreenWidth(), list->View()), 0);
    list->viewport()->update();
    ShowAllLocks();
  } else {
    const int firstType = rows > 0 ? list->Rows().RowData(0).DOCTYPE : kInvoice;
    ShowFilledOverview(dlg_, rows, 0, firstType);
  }
  Done();
}

void OverviewReading::Done() {
  serial_ = 0;
  firstShown_ = false;
  std::vector<std::function<void()>> steps = std::move(afterDone);
  afterDone.clear();
  for (std::function<void()>& step : steps)
    QMetaObject::invokeMethod(&dlg_, std::move(step), Qt::QueuedConnection);
  emit refillDone();
}

void RefillOverviewAfterFirstPaint(CKentoDlg& dlg) {
  if (!WaitingRefill(dlg)) new FirstPaintRefill(dlg);
}

bool OverviewRefillWaiting(const CKentoDlg& dlg) { return WaitingRefill(dlg) != nullptr; }

bool OverviewRefillRunning(const CKentoDlg& dlg) {
  const OverviewReading* reading = Reading(dlg);
  return reading && reading->Running();
}

bool RunWaitingOverviewRefill(CKentoDlg& dlg) {
  const bool ran = StartWaitingRefill(dlg) || OverviewRefillRunning(dlg);
  FinishOverviewRefill(dlg);
  return ran;
}

void FinishOverviewRefill(CKentoDlg& dlg) {
  // The start-up's list comes first, as it did before anything else could run.
  StartWaitingRefill(dlg);
  if (OverviewReading* reading = Reading(dlg)) reading->Finish();
}

void AfterStartupRefill(CKentoDlg& dlg, std::function<void()> step) {
  if (FirstPaintRefill* waiting = WaitingRefill(dlg))
    waiting->after.push_back(std::move(step));
  else
    QMetaObject::invokeMethod(&dlg, std::move(step), Qt::QueuedConnection);
}

QObject* OverviewRefillSignals(CKentoDlg& dlg) { return &MakeReading(dlg); }

void RefillOverview(CKentoDlg& dlg) {
  // A refill asked for while the start-up's waits is that one, started now.
  if (!StartWaitingRefill(dlg)) FillOverview(dlg);
}

void ShowFilledOverview(CKentoDlg& dlg, int rows, int offset, int firstType) {
  OverviewPart* list = dlg.Overview();
  dlg.ShowStatus(OverviewSummaryText(rows, list->Sums(), ScreenWidth(), list->View()), 0);
  // Typed or loaded lines keep their type: the title always names what a save would store.
  if (!EditorHoldsWork(dlg)) dlg.SetDocumentType(firstType);
  dlg.UpdateData(false);
  if (rows > 0) {
    {
      const QSignalBlocker quiet(list);
      list->SetCurrentRow(offset);
      list->SetRowSelected(offset, true);
    }
    // The selection of the first row is announced once the signals are back.
    QMetaObject::invokeMethod(&dlg, [&dlg, list] {
      if (const int row = list->CurrentRow(); list->IsRowSelected(row)) OnOverviewItemChanged(dlg, row);
    }, Qt::QueuedConnection);
  }
  list->viewport()->update();
  ShowAllLocks();
}

}  // namespace kalvo

#include "OverviewRefill.moc"
