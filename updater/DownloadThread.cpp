/*
 * Downloads an update archive into a temporary file on a worker thread and, when it came over
 * plain http, the text of its published checksum too. Both transfers go through the same fetch
 * routine, which waits in a local event loop, passes the bytes to a sink and leaves the final
 * address and any failure text in the transfer record. A cancel may come from another thread; the
 * flag and the current reply it needs are shared under one mutex. The outcome is left in the
 * thread's parameter record, while progress goes out as signals.
 */
#include "updater/DownloadThread.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <algorithm>

#include "updater/DownloadFailure.h"

namespace kalvoupd {
namespace {

// A published checksum is one line; anything longer is not one.
constexpr qint64 kChecksumLimit = 4096;

// Without a status the attribute converts to 0, which is no success; bodies of 3xx answers do not
// count either.
bool Succeeded(QNetworkReply* reply) {
  int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return status >= 200 && status < 300;
}

}  // namespace

DownloadThread::DownloadThread(DownloadThreadParam& param, QObject* parent)
    : QThread(parent), m_param(param) {}

void DownloadThread::Cancel() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Set even when no reply is running: the next Fetch sees it and sends no request.
  m_canceled = true;
  // The reply lives on the worker's event loop, which sits waiting for the network: the abort
  // reaches it there even when the server has stopped sending.
  if (m_reply) QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
}

bool DownloadThread::IsCanceled() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_canceled;
}

void DownloadThread::Report(int code, uint64_t progress, uint64_t max, const QString& text) {
  emit Progress(DownloadProgressInfo{progress, max, code, text.toStdString()});
}

DownloadThread::Fetched DownloadThread::Fetch(QNetworkAccessManager& nam, Transfer& t) {
  QNetworkRequest request(t.url);
  // A redirect may lead from http to https, never back.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  const QString host = t.url.host();
  if (t.report) Report(kFindingResource, 0, 0, host);
  QNetworkReply* reply = nullptr;
  {
    // Checking the flag and publishing the reply under one lock leaves no gap: a cancel either is
    // seen here or finds a reply to abort.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_canceled) return Fetched::Canceled;
    reply = nam.get(request);
    m_reply = reply;
  }
  bool sinkFailed = false, tooLarge = false, begun = false;
  qint64 written = 0, total = 0;
  // Progress goes with the data as it arrives: the reply's own progress signal is held back
  // and can stay silent while a server stalls.
  auto take = [&] {
    // An aborted reply is closed for reading, yet take() still runs once more after the loop.
    if (!reply->isOpen()) return;
    QByteArray chunk = reply->readAll();
    if (sinkFailed || tooLarge || chunk.isEmpty() || !Succeeded(reply))
      return;  // error pages are dropped
    written += chunk.size();
    // Checked before writing, so the sink never holds more than the limit: with 4096, a chunk that
    // brings the count to 4097 is dropped whole. A negative limit means no bound.
    if (t.limit >= 0 && written > t.limit) {
      tooLarge = true;
      reply->abort();
      return;
    }
    if (t.sink->write(chunk) != chunk.size()) {
      sinkFailed = true;
      reply->abort();
      return;
    }
    if (!t.report) return;
    total = std::max<qint64>(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), 0);
    Report(begun ? kDownloadingData : kBeginDownloadData, uint64_t(written), uint64_t(total),
           t.url.toString());
    begun = true;
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
  // A length beyond the bound is refused before its first byte; a smaller one is the bound then
  // (the reply ends at it).
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
    // A missing length reads as 0 and passes; the running count in take() then keeps the bound.
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (t.limit >= 0 && Succeeded(reply) && length > t.limit && !tooLarge) {
      tooLarge = true;
      reply->abort();
    }
  });
  if (t.report) {
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                     [&] { Report(kConnecting, 0, 0, host); });
    QObject::connect(reply, &QNetworkReply::requestSent, reply,
                     [&] { Report(kSendingRequest, 0, 0, {}); });
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [&](const QUrl& to) { Report(kRedirecting, 0, 0, to.toString()); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
      QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
      if (Succeeded(reply) && !type.isEmpty()) Report(kMimeTypeAvailable, 0, 0, type);
    });
  }
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // If the reply has already finished, its signal will not come again and the loop would wait
  // forever.
  if (!reply->isFinished()) loop.exec();
  // Picks up bytes that are still buffered when the reply finishes.
  take();
  {
    // Cleared under the lock before the delete below, so Cancel cannot reach a deleted reply.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reply = nullptr;
  }
  t.finalUrl = reply->url();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  delete reply;
  // Asked first, because an abort by Cancel looks like a network error afterwards. A cancel that
  // arrives after the last byte still counts.
  if (IsCanceled()) {
    t.failure = DownloadFailureText(DownloadFault::Canceled, error, status, host.toStdString());
    return Fetched::Canceled;
  }
  // The aborts in this method also leave OperationCanceledError in the reply, so their flags go
  // before the classification.
  const DownloadFault fault = sinkFailed ? DownloadFault::NotStored
                              : tooLarge ? DownloadFault::TooLarge
                                         : ClassifyDownload(error, status);
  if (fault != DownloadFault::None) {
    // Where a redirect led is where it failed.
    const bool redirected =
        t.finalUrl.adjusted(QUrl::RemoveQuery) != t.url.adjusted(QUrl::RemoveQuery);
    t.failure =
        DownloadFailureText(fault, error, status, t.finalUrl.host().toStdString(),
                            redirected ? t.finalUrl.toString().toStdString() : std::string());
    return Fetched::Failed;
  }
  // Without a stated length total is 0; taking the larger value keeps the maximum from falling
  // below the progress.
  if (t.report)
    Report(kEndDownloadData, uint64_t(written), uint64_t(std::max(total, written)),
           t.url.toString());
  return Fetched::Done;
}

void DownloadThread::run() {
  QNetworkAccessManager nam;
  QString folder = m_param.cacheFolder.empty() ? QDir::tempPath()
                                              : QString::fromStdString(m_param.cacheFolder);
  QTemporaryFile cache(QDir(folder).filePath("kalvoupd-XXXXXX"));
  // The finished archive must outlast this object, so the failed and cancelled cases remove the
  // file themselves below.
  cache.setAutoRemove(false);
  Fetched result = Fetched::Failed;
  if (cache.open()) {
    Report(kCacheFileNameAvailable, 0, 0, cache.fileName());
    Transfer archive{
        QUrl(QString::fromStdString(m_param.address)), &cache, kMaxDownloadBytes, true, {}, {}};
    result = Fetch(nam, archive);
    // Buffered data may meet a full disk only at the flush. An earlier failure keeps its own text.
    if (!cache.flush() && result == Fetched::Done) {
      result = Fetched::Failed;
      archive.failure =
          DownloadFailureText(DownloadFault::NotStored, QNetworkReply::NoError, 0, {});
    }
    cache.close();
    // Judged by where the transfer ended: an http address that was redirected to https counts as
    // https.
    m_param.overHttps = archive.finalUrl.scheme().compare("https", Qt::CaseInsensitive) == 0;
    if (result == Fetched::Done && !m_param.overHttps && !m_param.checksumAddress.empty()) {
      QBuffer text;
      text.open(QIODevice::WriteOnly);
      Transfer checksum{QUrl(QString::fromStdString(m_param.checksumAddress)), &text,
                        kChecksumLimit, false, {}, {}};
      // A failed checksum fetch leaves checksumText as it was and the result at Done; only a
      // cancel changes the result.
      Fetched fetched = Fetch(nam, checksum);
      if (fetched == Fetched::Done) m_param.checksumText = text.data().toStdString();
      if (fetched == Fetched::Canceled) result = Fetched::Canceled;
    }
    // The file name is handed over only for a complete archive; nothing here deletes that file
    // afterwards.
    if (result == Fetched::Done)
      m_param.cacheFileName = cache.fileName().toStdString();
    else
      QFile::remove(cache.fileName());
    if (result == Fetched::Failed) m_param.failureText = archive.failure;
  } else if (IsCanceled()) {
    result = Fetched::Canceled;
  } else {
    m_param.failureText = DownloadFailureText(DownloadFault::NotStored, QNetworkReply::NoError, 0, {});
  }
  if (result == Fetched::Canceled)
    m_param.failureText = DownloadFailureText(DownloadFault::Canceled, QNetworkReply::NoError, 0, {});
  // Comes last, when the fields of m_param are already filled in.
  if (result == Fetched::Canceled) emit Canceled();
}

}  // namespace kalvoupd
