#include "messaging/ui/OnlineBrowser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <unistd.h>

#include "messaging/OnlinePages.h"

namespace kalvo {
namespace {

std::optional<bool>& AvailableForTest() {
  static std::optional<bool> available;
  return available;
}

bool HelperProgramFound() {
  QByteArray fromEnvironment = qgetenv("QTWEBENGINE_PROCESS_PATH");
  if (!fromEnvironment.isEmpty()) return QFileInfo(QString::fromLocal8Bit(fromEnvironment)).isExecutable();
  for (const QString& folder : {QCoreApplication::applicationDirPath(),
                                QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)})
    if (QFileInfo(folder + "/QtWebEngineProcess").isExecutable()) return true;
  return false;
}

std::string ProgramFile() { return QCoreApplication::applicationFilePath().toStdString(); }

}  // namespace

bool PrepareBrowserEngine() {
  static const bool found = [] {
    QWebEngineUrlScheme scheme("res");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    // The engine's sandbox refuses to start for root.
    if (::geteuid() == 0) {
      QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
      if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
    }
    return HelperProgramFound();
  }();
  return AvailableForTest().value_or(found);
}

void SetBrowserEngineAvailableForTest(std::optional<bool> available) {
  AvailableForTest() = available;
}

void ResourceSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  std::optional<std::string> page = EmbeddedPage(AddressOfUrl(job->requestUrl()), ProgramFile());
  if (!page) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* body = new QBuffer(job);
  body->setData(QByteArray::fromStdString(*page));
  job->reply("text/html", body);
}

OnlineBrowserPage::OnlineBrowserPage(QWebEngineProfile* profile, QObject* parent,
                                     std::function<void(const QUrl&)> beforeNavigate)
    : QWebEnginePage(profile, parent), beforeNavigate_(std::move(beforeNavigate)) {}

bool OnlineBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (isMainFrame && beforeNavigate_) beforeNavigate_(url);
  return true;
}

std::string AddressOfUrl(const QUrl& url) {
  if (url.scheme() == "res") return "res://" + url.path(QUrl::FullyDecoded).toStdString();
  return url.toString().toStdString();
}

QWebEngineProfile* OnlineBrowserProfile() {
  static QWebEngineProfile* profile = [] {
    QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
    p->installUrlSchemeHandler("res", new ResourceSchemeHandler(p));
    return p;
  }();
  return profile;
}

}  // namespace kalvo
