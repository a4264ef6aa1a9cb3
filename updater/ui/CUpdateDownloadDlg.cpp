/*
 * Takes one window through a download and, in auto mode, the installation after it. OnInitDialog,
 * called after construction and before exec(), reads the command line and in auto mode presses
 * OnOK itself. OnOK starts a DownloadThread, whose reports run in the dialog's thread and whose
 * end leads to OnDownloadDone; that copies the cached file to the target and lets InstallAside
 * install an update. A non-null m_thread means a download is under way and m_installing an
 * installation; while either holds, the window refuses to close.
 */
#include "updater/ui/CUpdateDownloadDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <thread>

#include "updater/UpdaterCommandLine.h"
#include "updater/FileReplacement.h"
#include "updater/MainProgramExit.h"
#include "updater/Strings.h"
#include "updater/UpdateAddress.h"
#include "updater/UpdateInstall.h"
#include "updater/ui/CUpdateAboutDlg.h"
#include "updater/ui/UpdaterDialogUnits.h"

namespace kalvoupd {
namespace {

constexpr int IDM_ABOUTBOX = 16;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CUpdateDownloadDlg::CUpdateDownloadDlg(DownloadSetup setup, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)) {
  qRegisterMetaType<DownloadProgressInfo>();
  setObjectName("102");
  setWindowTitle("'Kalvento' Update-Download");
  setFixedSize(Dlu(0, 0, 320, 170).size());

  Place<QLabel>(this, 0, {7, 10, 30, 8})->setText("URL:");
  m_addressEdit = Place<QLineEdit>(this, 1000, {40, 7, 212, 14});
  Place<QLabel>(this, 0, {7, 28, 30, 8})->setText("Ziel");
  m_targetEdit = Place<QLineEdit>(this, 1004, {40, 25, 212, 14});
  m_okButton = Place<QPushButton>(this, 1, {260, 7, 53, 14});
  m_okButton->setText("Laden");
  m_okButton->setDefault(true);
  m_cancelButton = Place<QPushButton>(this, 2, {260, 25, 53, 14});
  m_cancelButton->setText("Beenden");
  m_progress = Place<QProgressBar>(this, 1002, {7, 45, 306, 10});
  m_progress->setTextVisible(false);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_byteCount = Place<QLabel>(this, 1003, {7, 58, 306, 9});
  m_log = Place<QPlainTextEdit>(this, 1001, {7, 70, 306, 93});
  m_log->setReadOnly(true);
  m_log->setLineWrapMode(QPlainTextEdit::NoWrap);

  connect(m_okButton, &QPushButton::clicked, this, &CUpdateDownloadDlg::OnOK);
  connect(m_cancelButton, &QPushButton::clicked, this, &CUpdateDownloadDlg::OnCancel);
}

CUpdateDownloadDlg::~CUpdateDownloadDlg() {
  if (!m_thread) return;
  // A worker waiting for its report to be shown would wait for ever: drop its reports first.
  disconnect(m_thread, nullptr, this, nullptr);
  // The disconnect stops new reports, but one already posted still blocks the worker until its
  // event is removed. It may be posted at any moment before the disconnect takes hold, so the
  // removal is repeated between short waits.
  m_thread->Cancel();
  while (!m_thread->wait(50)) QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
  QFile::remove(Q(m_param.cacheFileName));
}

bool CUpdateDownloadDlg::OnInitDialog() {
  // The window menu of the platform cannot take an item: the about box is on the dialog's own.
  if (std::string about = LoadString(IDS_ABOUTBOX); !about.empty()) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    auto* item = new QAction(Q(about), this);
    item->setData(IDM_ABOUTBOX);
    connect(item, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addAction(item);
    setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  setWindowIcon(style()->standardIcon(QStyle::SP_ArrowDown));

  auto order = SplitCommandLine(m_setup.commandLine);
  if (order) {
    // Must be set before OnOK runs, which asks for the checksum address only in auto mode.
    m_autoMode = true;
    // A copy this user cannot replace is told before the running program is asked to end
    // and before anything is fetched.
    if (auto refusal = ProgramFolderRefusal(m_setup.programPath)) {
      Message(*refusal, MessageIcon::Error);
      // Tells the starter to skip exec(); with auto mode set and nothing installed, the program
      // then ends with 1.
      m_finished = true;
      return true;
    }
  }
  if (order) {
    // Only an update replaces the program, so only an update asks it to end.
    CloseMainProgram(m_setup.instanceChannel);
    m_addressEdit->setText(Q(order->address));
    m_targetEdit->setText(Q(order->target));
    OnOK();
  }
  return true;
}

// Copies the fields at the start of a download. OnDownloadDone later uses this m_target, and the
// fields stay disabled until then.
void CUpdateDownloadDlg::DoDataExchange() {
  m_address = m_addressEdit->text().toStdString();
  m_target = m_targetEdit->text().toStdString();
}

void CUpdateDownloadDlg::Message(const std::string& text, MessageIcon icon) {
  if (m_setup.prompter) m_setup.prompter->ShowMessage(text, icon);
}

// One button starts and stops. With a thread present a press only requests the cancel; the thread
// is deleted and the fields are enabled again in OnDownloadDone.
void CUpdateDownloadDlg::OnOK() {
  if (m_installing) return;
  if (m_thread) {
    m_thread->Cancel();
    return;
  }
  DoDataExchange();
  if (m_address.empty() || !IsAcceptedAddress(m_address)) {
    Message(LoadString(IDS_INVALID_URL), MessageIcon::Error);
    SetBusy(false);
    return;
  }
  // A fresh parameter block keeps the file name or failure text of an earlier attempt from being
  // taken for this one's result.
  m_param = DownloadThreadParam{};
  m_param.address = m_address;
  m_param.cacheFolder = m_setup.cacheFolder;
  // Only an update is installed, and only an update needs its checksum.
  if (m_autoMode) m_param.checksumAddress = ChecksumAddress(m_address);
  m_thread = new DownloadThread(m_param, this);
  // The worker waits until the slot has run, so the pointer to its info stays valid throughout.
  // For the same reason the dialog's thread must not simply wait for the worker while reports can
  // still arrive: both would stand still.
  connect(
      m_thread, &DownloadThread::Progress, this,
      [this](const DownloadProgressInfo& info) { OnDownloadProgress(&info); },
      Qt::BlockingQueuedConnection);
  connect(
      m_thread, &DownloadThread::Canceled, this, [this] { OnDownloadProgress(nullptr); },
      Qt::BlockingQueuedConnection);
  connect(m_thread, &QThread::finished, this, &CUpdateDownloadDlg::OnDownloadDone);
  SetBusy(true);
  m_thread->start();
  // A thread that could not be started is neither running nor finished and will never emit
  // finished, so it is cleared away here. Testing isFinished as well spares a worker that was done
  // before this line.
  if (!m_thread->isRunning() && !m_thread->isFinished()) {
    delete m_thread;
    m_thread = nullptr;
    Message(LoadString(IDS_NO_THREAD), MessageIcon::Error);
    SetBusy(false);
  }
}

void CUpdateDownloadDlg::OnCancel() {
  if (m_thread || m_installing) return;
  // Called with its class name, because the plain reject() leads back to OnCancel and would
  // recurse without end.
  QDialog::reject();
}

// Sends Escape through the same check as the button, so it cannot close the window during a
// download or an installation.
void CUpdateDownloadDlg::reject() { OnCancel(); }

void CUpdateDownloadDlg::closeEvent(QCloseEvent* event) {
  if (m_thread || m_installing) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void CUpdateDownloadDlg::SetBusy(bool busy) {
  m_okButton->setText(Q(LoadString(busy ? IDS_STOP : IDS_DOWNLOAD)));
  m_cancelButton->setEnabled(!busy);
  m_addressEdit->setEnabled(!busy);
  m_targetEdit->setEnabled(!busy);
  if (busy) {
    // Cleared only at a start, so the log of the last download stays readable after it ends.
    m_log->clear();
    return;
  }
  // Comes after the enabling above, as a disabled field cannot take the focus.
  m_addressEdit->setFocus();
  m_addressEdit->selectAll();
}

// A null info stands for a canceled download. DescribeProgress leaves out whatever should stay
// unchanged on the window.
void CUpdateDownloadDlg::OnDownloadProgress(const DownloadProgressInfo* info) {
  ProgressDisplay d = DescribeProgress(info);
  if (d.barMaximum) m_progress->setRange(0, *d.barMaximum);
  if (d.byteCount) m_byteCount->setText(Q(*d.byteCount));
  // The range is set first because the position is cut to it: 250 with a maximum of 200 shows 200.
  // QProgressBar ignores a value outside its range, so without the cut the bar would stand still.
  if (d.barPosition) m_progress->setValue(std::min(*d.barPosition, m_progress->maximum()));
  if (d.logLine) {
    m_log->appendPlainText(Q(*d.logLine));
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
  }
}

void CUpdateDownloadDlg::OnDownloadDone() {
  if (!m_thread) return;
  // The finished signal is emitted shortly before the thread really ends, and deleting a QThread
  // that still runs brings the program down.
  m_thread->wait();
  delete m_thread;
  m_thread = nullptr;
  // An empty cache file name is the sign of failure or cancel; the worker's own text, if there is
  // one, takes the place of the general message. The window stays open for another try.
  if (m_param.cacheFileName.empty()) {
    Message(m_param.failureText.empty() ? LoadString(IDS_FAILED) : m_param.failureText,
            MessageIcon::Warning);
    SetBusy(false);
    return;
  }
  bool copied = ReplaceFileFrom(m_param.cacheFileName, m_target, 0644);
  // The cached file goes whether or not the copy succeeded; from here on only the target is used.
  QFile::remove(Q(m_param.cacheFileName));
  m_param.cacheFileName.clear();
  if (!copied) {
    Message("Die Datei konnte nicht kopiert werden!", MessageIcon::Warning);
  } else if (m_autoMode) {
    InstallRequest request;
    request.archivePath = m_target;
    request.programPath = m_setup.programPath;
    request.overHttps = m_param.overHttps;
    request.publishedChecksum = m_param.checksumText;
    request.unzipProgram = m_setup.unzipProgram;
    InstallResult result = InstallAside(request);
    m_installed = result.outcome == InstallOutcome::Installed;
    Message(result.message, m_installed ? MessageIcon::Information : MessageIcon::Warning);
    SetBusy(false);
    // An attempted installation ends the dialog with either outcome; the starter reads Installed()
    // for the exit code. A failed copy instead leaves the window open.
    accept();
    return;
  }
  SetBusy(false);
}

InstallResult CUpdateDownloadDlg::InstallAside(const InstallRequest& request) {
  // unzip may take a while: the window goes on painting meanwhile, and its closing message
  // comes from a loop that runs, not from a window that has stopped drawing.
  m_installing = true;
  m_okButton->setEnabled(false);
  InstallResult result{InstallOutcome::NotUnpacked, {}};
  QEventLoop wait;
  // The worker uses request, result and wait by reference, so this function must not return before
  // the join.
  std::thread worker([&] {
    result = InstallUpdate(request);
    // Posted as an event rather than called directly: if the worker is done before the loop below
    // starts, the quit is still delivered once it runs.
    QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
  });
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  // Only after the join is result complete and may be read here.
  worker.join();
  m_okButton->setEnabled(true);
  m_installing = false;
  return result;
}

void CUpdateDownloadDlg::OnSysCommand(int id) {
  // The menu item sends 16; the whole block from 16 to 31 opens the about box, and other ids do
  // nothing.
  if (id >= 16 && id <= 31) {
    CUpdateAboutDlg about(this);
    about.exec();
  }
}

}  // namespace kalvoupd
