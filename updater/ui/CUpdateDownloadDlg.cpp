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
    : QDialog(parent), setup_(std::move(setup)) {
  qRegisterMetaType<DownloadProgressInfo>();
  setObjectName("102");
  setWindowTitle("'Kalvento' Update-Download");
  setFixedSize(Dlu(0, 0, 320, 170).size());

  Place<QLabel>(this, 0, {7, 10, 30, 8})->setText("URL:");
  addressEdit_ = Place<QLineEdit>(this, 1000, {40, 7, 212, 14});
  Place<QLabel>(this, 0, {7, 28, 30, 8})->setText("Ziel");
  targetEdit_ = Place<QLineEdit>(this, 1004, {40, 25, 212, 14});
  okButton_ = Place<QPushButton>(this, 1, {260, 7, 53, 14});
  okButton_->setText("Laden");
  okButton_->setDefault(true);
  cancelButton_ = Place<QPushButton>(this, 2, {260, 25, 53, 14});
  cancelButton_->setText("Beenden");
  progress_ = Place<QProgressBar>(this, 1002, {7, 45, 306, 10});
  progress_->setTextVisible(false);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  byteCount_ = Place<QLabel>(this, 1003, {7, 58, 306, 9});
  log_ = Place<QPlainTextEdit>(this, 1001, {7, 70, 306, 93});
  log_->setReadOnly(true);
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);

  connect(okButton_, &QPushButton::clicked, this, &CUpdateDownloadDlg::OnOK);
  connect(cancelButton_, &QPushButton::clicked, this, &CUpdateDownloadDlg::OnCancel);
}

CUpdateDownloadDlg::~CUpdateDownloadDlg() {
  if (!thread_) return;
  // A worker waiting for its report to be shown would wait for ever: drop its reports first.
  disconnect(thread_, nullptr, this, nullptr);
  thread_->Cancel();
  while (!thread_->wait(50)) QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
  QFile::remove(Q(param_.cacheFileName));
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

  auto order = SplitCommandLine(setup_.commandLine);
  if (order) {
    autoMode_ = true;
    // A copy this user cannot replace is told before the running program is asked to end
    // and before anything is fetched.
    if (auto refusal = ProgramFolderRefusal(setup_.programPath)) {
      Message(*refusal, MessageIcon::Error);
      finished_ = true;
      return true;
    }
  }
  if (order) {
    // Only an update replaces the program, so only an update asks it to end.
    CloseMainProgram(setup_.instanceChannel);
    addressEdit_->setText(Q(order->address));
    targetEdit_->setText(Q(order->target));
    OnOK();
  }
  return true;
}

void CUpdateDownloadDlg::DoDataExchange() {
  address_ = addressEdit_->text().toStdString();
  target_ = targetEdit_->text().toStdString();
}

void CUpdateDownloadDlg::Message(const std::string& text, MessageIcon icon) {
  if (setup_.prompter) setup_.prompter->ShowMessage(text, icon);
}

void CUpdateDownloadDlg::OnOK() {
  if (installing_) return;
  if (thread_) {
    thread_->Cancel();
    return;
  }
  DoDataExchange();
  if (address_.empty() || !IsAcceptedAddress(address_)) {
    Message(LoadString(IDS_INVALID_URL), MessageIcon::Error);
    SetBusy(false);
    return;
  }
  param_ = DownloadThreadParam{};
  param_.address = address_;
  param_.cacheFolder = setup_.cacheFolder;
  // Only an update is installed, and only an update needs its checksum.
  if (autoMode_) param_.checksumAddress = ChecksumAddress(address_);
  thread_ = new DownloadThread(param_, this);
  connect(
      thread_, &DownloadThread::Progress, this,
      [this](const DownloadProgressInfo& info) { OnDownloadProgress(&info); },
      Qt::BlockingQueuedConnection);
  connect(
      thread_, &DownloadThread::Canceled, this, [this] { OnDownloadProgress(nullptr); },
      Qt::BlockingQueuedConnection);
  connect(thread_, &QThread::finished, this, &CUpdateDownloadDlg::OnDownloadDone);
  SetBusy(true);
  thread_->start();
  if (!thread_->isRunning() && !thread_->isFinished()) {
    delete thread_;
    thread_ = nullptr;
    Message(LoadString(IDS_NO_THREAD), MessageIcon::Error);
    SetBusy(false);
  }
}

void CUpdateDownloadDlg::OnCancel() {
  if (thread_ || installing_) return;
  QDialog::reject();
}

void CUpdateDownloadDlg::reject() { OnCancel(); }

void CUpdateDownloadDlg::closeEvent(QCloseEvent* event) {
  if (thread_ || installing_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void CUpdateDownloadDlg::SetBusy(bool busy) {
  okButton_->setText(Q(LoadString(busy ? IDS_STOP : IDS_DOWNLOAD)));
  cancelButton_->setEnabled(!busy);
  addressEdit_->setEnabled(!busy);
  targetEdit_->setEnabled(!busy);
  if (busy) {
    log_->clear();
    return;
  }
  addressEdit_->setFocus();
  addressEdit_->selectAll();
}

void CUpdateDownloadDlg::OnDownloadProgress(const DownloadProgressInfo* info) {
  ProgressDisplay d = DescribeProgress(info);
  if (d.barMaximum) progress_->setRange(0, *d.barMaximum);
  if (d.byteCount) byteCount_->setText(Q(*d.byteCount));
  if (d.barPosition) progress_->setValue(std::min(*d.barPosition, progress_->maximum()));
  if (d.logLine) {
    log_->appendPlainText(Q(*d.logLine));
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
  }
}

void CUpdateDownloadDlg::OnDownloadDone() {
  if (!thread_) return;
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  if (param_.cacheFileName.empty()) {
    Message(param_.failureText.empty() ? LoadString(IDS_FAILED) : param_.failureText,
            MessageIcon::Warning);
    SetBusy(false);
    return;
  }
  bool copied = ReplaceFileFrom(param_.cacheFileName, target_, 0644);
  QFile::remove(Q(param_.cacheFileName));
  param_.cacheFileName.clear();
  if (!copied) {
    Message("Die Datei konnte nicht kopiert werden!", MessageIcon::Warning);
  } else if (autoMode_) {
    InstallRequest request;
    request.archivePath = target_;
    request.programPath = setup_.programPath;
    request.overHttps = param_.overHttps;
    request.publishedChecksum = param_.checksumText;
    request.unzipProgram = setup_.unzipProgram;
    InstallResult result = InstallAside(request);
    installed_ = result.outcome == InstallOutcome::Installed;
    Message(result.message, installed_ ? MessageIcon::Information : MessageIcon::Warning);
    SetBusy(false);
    accept();
    return;
  }
  SetBusy(false);
}

InstallResult CUpdateDownloadDlg::InstallAside(const InstallRequest& request) {
  // unzip may take a while: the window goes on painting meanwhile, and its closing message
  // comes from a loop that runs, not from a window that has stopped drawing.
  installing_ = true;
  okButton_->setEnabled(false);
  InstallResult result{InstallOutcome::NotUnpacked, {}};
  QEventLoop wait;
  std::thread worker([&] {
    result = InstallUpdate(request);
    QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
  });
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  okButton_->setEnabled(true);
  installing_ = false;
  return result;
}

void CUpdateDownloadDlg::OnSysCommand(int id) {
  if (id >= 16 && id <= 31) {
    CUpdateAboutDlg about(this);
    about.exec();
  }
}

}  // namespace kalvoupd
