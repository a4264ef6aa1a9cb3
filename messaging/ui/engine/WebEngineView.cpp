// The module kalvoweb.so: the online window's view on Qt WebEngine, the "res" scheme of the
// program's own pages and the page that reports each navigation before it happens. It links Qt
// only; what it needs of the program comes with the events.
#include <QBuffer>
#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "messaging/ui/OnlineEngine.h"

namespace kalvo {
namespace {

// A file can be made (and removed) in folder.
bool TakesAFile(const QByteArray& folder) {
  QByteArray name = folder + "/.kalvoweb-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.constData());
  return true;
}

bool Prepare() {
  static const bool found = [] {
    // The engine keeps its shared memory in /dev/shm and ends the whole program where it cannot
    // (a container, a chroot, a server without it): it goes to the temporary folder then, and
    // where that takes no file either the engine is not started at all.
    if (!TakesAFile("/dev/shm")) {
      QByteArray temporary = qgetenv("TMPDIR");
      if (temporary.isEmpty()) temporary = "/tmp";
      if (!TakesAFile(temporary)) return false;
      QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
      if (!flags.contains("--disable-dev-shm-usage"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-dev-shm-usage").trimmed());
    }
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
    return true;
  }();
  return found;
}

// The program's own pages; any other "res" address fails as not found. The pages come from the
// view that asked last (there is one window).
class ResourceSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  std::function<std::optional<std::string>(const QUrl&)> ownPage;

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    std::optional<std::string> page = ownPage ? ownPage(job->requestUrl()) : std::nullopt;
    if (!page) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* body = new QBuffer(job);
    body->setData(QByteArray::fromStdString(*page));
    job->reply("text/html", body);
  }
};

ResourceSchemeHandler* SchemeHandler() {
  static ResourceSchemeHandler* handler = [] {
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    auto* h = new ResourceSchemeHandler(profile);
    profile->installUrlSchemeHandler("res", h);
    return h;
  }();
  return handler;
}

// Tells the window of every main-frame navigation before the engine follows it.
class ReportingPage : public QWebEnginePage {
 public:
  ReportingPage(QWebEngineProfile* profile, QObject* parent,
                std::function<void(const QUrl&)> before)
      : QWebEnginePage(profile, parent), m_before(std::move(before)) {}
  void Silence() { m_before = nullptr; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isMainFrame && m_before) m_before(url);
    return true;
  }

 private:
  std::function<void(const QUrl&)> m_before;
};

class WebView : public QWebEngineView, public OnlineBrowserView {
 public:
  WebView(QWidget* parent, OnlineBrowserEvents events) : QWebEngineView(parent) {
    SchemeHandler()->ownPage = events.ownPage;
    m_page = new ReportingPage(QWebEngineProfile::defaultProfile(), this, events.beforeNavigate);
    setPage(m_page);
    connect(this, &QWebEngineView::loadFinished, this,
            [this, done = events.loadFinished](bool) { if (done) done(url()); });
    connect(this, &QWebEngineView::titleChanged, this,
            [changed = events.titleChanged](const QString& title) { if (changed) changed(title); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [broken = events.broken](QWebEnginePage::RenderProcessTerminationStatus status, int) {
              if (status != QWebEnginePage::NormalTerminationStatus && broken) broken();
            });
  }

  QWidget* Widget() override { return this; }
  void Load(const QUrl& url) override { load(url); }
  void Back() override { back(); }
  void Forward() override { forward(); }
  QUrl Url() const override { return url(); }
  void RunScript(const QString& script, std::function<void(const QVariant&)> result) override {
    m_page->runJavaScript(script, std::move(result));
  }
  void Silence() override {
    m_page->Silence();
    disconnect(m_page, nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
  }

 private:
  ReportingPage* m_page = nullptr;
};

OnlineBrowserView* Create(QWidget* parent, OnlineBrowserEvents events) {
  return new WebView(parent, std::move(events));
}

const OnlineEngineModule kModule = {kOnlineEngineInterface, &Prepare, &Create};

}  // namespace
}  // namespace kalvo

extern "C" __attribute__((visibility("default"))) const kalvo::OnlineEngineModule* KalvoOnlineEngine() {
  return &kalvo::kModule;
}
