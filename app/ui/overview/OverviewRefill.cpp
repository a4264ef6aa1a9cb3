#include "app/ui/overview/OverviewRefill.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SqlStatementLog.h"
#include "documents/OverviewColumns.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/HeaderReader.h"
#include "documents/store/OverviewFilters.h"
#include "platform/Decimal.h"

namespace kalvo {

// The refill of the documents that reads on the reader's thread, and what it hands over.
class OverviewReading : public QObject {
  Q_OBJECT
 public:
  explicit OverviewReading(OverviewRefill& refill);
  ~OverviewReading() override;

  // The count job, when there is one, reads the count and sums beside the rows.
  void Start(HeaderReadJob job, std::optional<HeaderReadJob> count, int maxRows);
  bool Running() const { return m_serial != 0; }
  void Finish();
  std::vector<std::function<void()>> afterDone;

 private:
  void TakeResults();
  void ShowFirstRows(HeaderReadResult& result);
  void ShowAllRows(HeaderReadResult& result);
  void ShowCount(const HeaderReadResult& result);
  void Done();

  OverviewRefill& m_refill;
  std::unique_ptr<HeaderReader> m_reader;
  std::unique_ptr<HeaderReader> m_counter;  // made with the first count
  unsigned long long m_serial = 0;          // of the refill running; 0 when none runs
  unsigned long long m_countSerial = 0;     // of its count; 0 when none is awaited
  std::string m_statement;                  // as the SQL log shows it, for a failure's report
  int m_maxRows = 0;
  bool m_firstShown = false;
  bool m_showing = false;  // results are being shown; what that calls waits for nothing
};

// Watches the paints until one of the main window reaches the screen, then queues the refill.
class FirstPaintRefill : public QObject {
 public:
  explicit FirstPaintRefill(OverviewRefill& refill) : m_refill(refill) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OverviewRefill& m_refill;
  bool m_queued = false;
};

namespace {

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

// The overview's own filter and order over its columns.
HeaderQueryInputs RefillInputs(OverviewPart& list) {
  HeaderQueryInputs& overview = list.Query();
  if (overview.headerOrder.empty()) overview.headerOrder = "ID";
  HeaderQueryInputs in = overview;
  in.headerSelect = OverviewHeaderColumns();
  in.headerGroup.clear();
  return in;
}

}  // namespace

bool FirstPaintRefill::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Paint || m_queued) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* window = &m_refill.m_window;
  if (!widget || widget->window() != window || !window->windowHandle() ||
      !window->windowHandle()->isExposed())
    return false;
  m_queued = true;
  qApp->removeEventFilter(this);
  // Queued: the paint reaches the screen first. The refill owns this watcher and ends it there.
  // The window's queued calls are the ones a command that cannot wait runs at once.
  QMetaObject::invokeMethod(
      window, [refill = &m_refill] { refill->StartWaiting(); }, Qt::QueuedConnection);
  return false;
}

OverviewRefill::OverviewRefill(QWidget& window, OverviewPart& overview, const StatusDisplay& status)
    : m_window(window), m_overview(overview), m_status(status) {}

OverviewRefill::~OverviewRefill() = default;

OverviewReading& OverviewRefill::Reading() {
  if (!m_reading) m_reading = std::make_unique<OverviewReading>(*this);
  return *m_reading;
}

// The waiting start-up refill, started now; false when none waits.
bool OverviewRefill::StartWaiting() {
  if (!m_waiting) return false;
  std::vector<std::function<void()>> after = std::move(m_afterWaiting);
  m_afterWaiting.clear();
  m_waiting.reset();
  OverviewReading& reading = Reading();
  for (std::function<void()>& step : after) reading.afterDone.push_back(std::move(step));
  Fill();
  // A refill that showed its rows at once (a failed open) has nothing to wait for.
  if (!reading.Running()) {
    for (std::function<void()>& step : reading.afterDone)
      QMetaObject::invokeMethod(&m_window, std::move(step), Qt::QueuedConnection);
    reading.afterDone.clear();
  }
  return true;
}

void OverviewRefill::Fill() {
  DocumentStore& store = DocumentStoreDb();
  OverviewPart& list = m_overview;
  ShowMessages(store.OpenHeaderDb());
  if (!store.HeaderOpen()) {
    // The open has shown why; the query fails in turn and the list is emptied, as always.
    const QueriedRows read = store.QueryHeaders(RefillInputs(list), Config().MAXDOKUSANZEIGEN);
    ShowMessages(read.Messages());
    const int rows = read.rows;
    list.Sums() = OverviewSums();
    {
      const QSignalBlocker quiet(&list);
      list.Rows().Append({}, 0, list.Sums(), true, false);
    }
    store.CloseHeaderDb();
    ShowFilled(rows, 0, kInvoice);
    return;
  }
  const int maxRows = Config().MAXDOKUSANZEIGEN;
  const HeaderQueryInputs in = RefillInputs(list);
  HeaderReadJob job;
  std::optional<HeaderReadJob> count;
  job.connectString = store.m_dbHeader.ConnectString();
  job.topForm = store.m_dbHeader.UsesTopForm();
  job.statement =
      HeaderQuery(in, store.m_headerTable, job.topForm, maxRows, store.m_dbHeader.LikeOperator());
  // The result arrays follow the learned columns, as the store's own do.
  job.columns = int(std::min(in.headerSelect.size(), store.m_headerColumns.size()));
  job.maxRows = maxRows;
  job.firstRows = ScreenfulRows(list);
  // The server hands the whole result at once: the first screenful is asked for apart.
  if (!job.topForm && store.m_dbHeader.IsPostgres() && (maxRows < 0 || job.firstRows < maxRows))
    job.firstStatement =
        HeaderQuery(in, store.m_headerTable, false, job.firstRows, store.m_dbHeader.LikeOperator());
  // The status line's count and sums are read beside the rows, so they show before the last row
  // is in.
  if (!job.topForm) {
    count.emplace();
    count->connectString = job.connectString;
    count->statement =
        HeaderSumsQuery(in, store.m_headerTable, maxRows, store.m_dbHeader.LikeOperator());
    count->columns = 4;
  }
  job.room = store.TakeSpareHeaderData();
  store.CloseHeaderDb();
  // Logged here, in the order of this thread's statements, before the readers run them.
  if (count) LogSqlStatement(count->statement.Logged());
  if (!job.firstStatement.Empty()) LogSqlStatement(job.firstStatement.Logged());
  LogSqlStatement(job.statement.Logged());
  Reading().Start(std::move(job), std::move(count), maxRows);
}

OverviewReading::OverviewReading(OverviewRefill& refill) : m_refill(refill) {
  m_reader = std::make_unique<HeaderReader>([this] {
    QMetaObject::invokeMethod(this, &OverviewReading::TakeResults, Qt::QueuedConnection);
  });
}

OverviewReading::~OverviewReading() {
  // The readers stop and their threads end before this object does; a result they posted dies
  // with the object.
  m_counter.reset();
  m_reader.reset();
}

void OverviewReading::Start(HeaderReadJob job, std::optional<HeaderReadJob> count, int maxRows) {
  m_statement = job.statement.Logged();
  m_maxRows = maxRows;
  m_firstShown = false;
  m_serial = m_reader->Start(std::move(job));
  m_countSerial = 0;
  if (m_counter) m_counter->Cancel();
  if (!count) return;
  if (!m_counter) {
    m_counter = std::make_unique<HeaderReader>([this] {
      QMetaObject::invokeMethod(this, &OverviewReading::TakeResults, Qt::QueuedConnection);
    });
  }
  m_countSerial = m_counter->Start(std::move(*count));
}

void OverviewReading::Finish() {
  if (!Running() || m_showing) return;
  if (!m_reader->WaitIdle(kFinishWait)) {
    m_reader->Cancel();
    Done();
    return;
  }
  TakeResults();
  if (Running()) Done();  // it ended without a result to show
}

void OverviewReading::TakeResults() {
  if (m_showing) return;
  m_showing = true;
  if (m_counter)
    for (const HeaderReadResult& result : m_counter->Take())
      if (result.serial == m_countSerial) ShowCount(result);
  for (HeaderReadResult& result : m_reader->Take()) {
    if (result.serial != m_serial) continue;  // superseded
    if (result.first)
      ShowFirstRows(result);
    else
      ShowAllRows(result);
  }
  m_showing = false;
}

void OverviewReading::ShowFirstRows(HeaderReadResult& result) {
  OverviewPart* list = &m_refill.m_overview;
  OverviewSums scratch;
  {
    const QSignalBlocker quiet(list);
    DocumentStoreDb().ReuseHeaderData(
        list->Rows().Append(std::move(result.columns), result.rows, scratch, true, false));
  }
  m_firstShown = true;
  emit m_refill.firstRowTypeShown(list->Rows().RowData(0).DOCTYPE);
  {
    const QSignalBlocker quiet(list);
    list->SetCurrentRow(0);
    list->SetRowSelected(0, true);
  }
  m_refill.AnnounceSelectedRow();
  list->viewport()->update();
}

void OverviewReading::ShowAllRows(HeaderReadResult& result) {
  // Ended from here on: what the showing calls (the lock marks look rows up) finds no refill
  // to wait for.
  m_serial = 0;
  OverviewPart* list = &m_refill.m_overview;
  if (result.failed) ShowFailure(HeaderQueryFailure(result.error, m_statement));
  if (result.incomplete) ShowMessage(kIncompleteListText);
  const int rows = result.rows;
  const bool complete = m_maxRows < 0 || rows < m_maxRows;
  // What the user did with the first screenful stays: its rows are the first of the whole list.
  const int current = m_firstShown ? list->CurrentRow() : -1;
  const std::vector<int> selected = m_firstShown ? list->SelectedRows() : std::vector<int>();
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
  if (m_firstShown && rows > 0) {
    m_refill.m_status.Show(OverviewSummaryText(rows, list->Sums(), ScreenWidth(), list->View()));
    list->viewport()->update();
    ShowAllLocks();
  } else {
    const int firstType = rows > 0 ? list->Rows().RowData(0).DOCTYPE : kInvoice;
    m_refill.ShowFilled(rows, 0, firstType);
  }
  Done();
}

void OverviewReading::ShowCount(const HeaderReadResult& result) {
  m_countSerial = 0;
  OverviewSums sums;
  const int rows = result.failed ? -1 : ReadHeaderSums(result.columns, sums);
  // The rows tell their own count and sums once they are in; a count that failed says nothing.
  if (rows < 0 || !Running()) return;
  // The text alone, its colour and the event log left as they are: the list's own summary tells
  // the count and sums once it is in.
  const OverviewPart& list = m_refill.m_overview;
  m_refill.m_status.SetText(OverviewSummaryText(rows, sums, ScreenWidth(), list.View()));
}

void OverviewReading::Done() {
  m_serial = 0;
  m_firstShown = false;
  // A count still coming would tell the list that is shown now what the one before it held.
  m_countSerial = 0;
  if (m_counter) m_counter->Cancel();
  std::vector<std::function<void()>> steps = std::move(afterDone);
  afterDone.clear();
  for (std::function<void()>& step : steps)
    QMetaObject::invokeMethod(&m_refill.m_window, std::move(step), Qt::QueuedConnection);
  emit m_refill.refillDone();
}

// Queued: the selection is announced once the list's signals are back. On the window: a command
// that cannot wait runs the window's queued calls at once.
void OverviewRefill::AnnounceSelectedRow() {
  QMetaObject::invokeMethod(
      &m_window,
      [this] {
        if (const int row = m_overview.CurrentRow(); m_overview.IsRowSelected(row))
          emit rowSelected(row);
      },
      Qt::QueuedConnection);
}

void OverviewRefill::AfterFirstPaint() {
  if (!m_waiting) m_waiting = std::make_unique<FirstPaintRefill>(*this);
}

bool OverviewRefill::Running() const { return m_reading && m_reading->Running(); }

bool OverviewRefill::RunWaiting() {
  const bool ran = StartWaiting() || Running();
  Finish();
  return ran;
}

void OverviewRefill::Finish() {
  // The start-up's list comes first, as it did before anything else could run.
  StartWaiting();
  if (m_reading) m_reading->Finish();
}

void OverviewRefill::AfterStartup(std::function<void()> step) {
  if (m_waiting)
    m_afterWaiting.push_back(std::move(step));
  else
    QMetaObject::invokeMethod(&m_window, std::move(step), Qt::QueuedConnection);
}

void OverviewRefill::Run() {
  // A refill asked for while the start-up's waits is that one, started now.
  if (!StartWaiting()) Fill();
}

void OverviewRefill::ShowFilled(int rows, int offset, int firstType) {
  OverviewPart* list = &m_overview;
  m_status.Show(OverviewSummaryText(rows, list->Sums(), ScreenWidth(), list->View()));
  // Typed or loaded lines keep their type: the title always names what a save would store.
  emit firstRowTypeShown(firstType);
  if (rows > 0) {
    {
      const QSignalBlocker quiet(list);
      list->SetCurrentRow(offset);
      list->SetRowSelected(offset, true);
    }
    AnnounceSelectedRow();
  }
  list->viewport()->update();
  ShowAllLocks();
}

}  // namespace kalvo

#include "OverviewRefill.moc"
