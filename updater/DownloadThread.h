#pragma once
// The worker thread that downloads one address into a cache file. It reports its progress to
// the dialog and stops the transfer at once when cancelled.
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <mutex>
#include <optional>
#include <string>

#include "updater/DownloadProgress.h"

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

namespace kalvoupd {

struct DownloadThreadParam {
  std::string address;
  std::string cacheFolder;      // where the download lands before the dialog copies it
  std::string checksumAddress;  // fetched after an archive that came without TLS; empty: none
  // Filled in by the thread, to be read once it has ended:
  std::string cacheFileName;    // empty when the download failed or was cancelled
  bool overHttps = false;
  std::optional<std::string> checksumText;
  std::string failureText;      // why the archive did not arrive, for the user
};

class DownloadThread : public QThread {
  Q_OBJECT
 public:
  explicit DownloadThread(DownloadThreadParam& param, QObject* parent = nullptr);
  // From any thread: the transfer under way ends at once, a later one does not start.
  void Cancel();

 signals:
  // Connected blocking: the worker goes on once the dialog has shown the report.
  void Progress(const kalvoupd::DownloadProgressInfo& info);
  void Canceled();

 protected:
  void run() override;

 private:
  enum class Fetched { Done, Failed, Canceled };
  struct Transfer {
    QUrl url;
    QIODevice* sink = nullptr;
    qint64 limit = -1;     // more bytes than this fail the transfer
    bool report = false;   // progress reports for the dialog
    QUrl finalUrl;         // after redirects
    std::string failure;   // why it failed
  };
  Fetched Fetch(QNetworkAccessManager& nam, Transfer& t);
  void Report(int code, uint64_t progress, uint64_t max, const QString& text);
  bool IsCanceled();

  DownloadThreadParam& m_param;
  std::mutex m_mutex;
  bool m_canceled = false;          // guarded by m_mutex
  QPointer<QNetworkReply> m_reply;  // guarded by m_mutex
};

}  // namespace kalvoupd
