#pragma once
// The web engine behind the online window: the "res" scheme of the program's own pages, the page
// that reports each navigation before it happens, and whether the engine can run here at all.
#include <QWebEnginePage>
#include <QWebEngineUrlSchemeHandler>
#include <functional>
#include <optional>
#include <string>

namespace kalvo {

// Registers the "res" scheme and, as root, lets the engine run without its sandbox; once, before
// the first engine object. False when the engine's helper program is missing: the online window
// then shows a message instead of pages.
bool PrepareBrowserEngine();

// Tests decide whether the engine counts as available; nullopt asks the machine again.
void SetBrowserEngineAvailableForTest(std::optional<bool> available);

// Serves the program's own pages; any other "res" address fails as not found.
class ResourceSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

// Tells the window of every main-frame navigation before the engine follows it.
class OnlineBrowserPage : public QWebEnginePage {
  Q_OBJECT
 public:
  OnlineBrowserPage(QWebEngineProfile* profile, QObject* parent,
                    std::function<void(const QUrl&)> beforeNavigate);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  std::function<void(const QUrl&)> beforeNavigate_;
};

// An address as the window keeps it; the program's own pages keep their path readable (blanks
// and all), so they are found by it.
std::string AddressOfUrl(const QUrl& url);

// The profile the online window's pages share, with the "res" handler installed.
QWebEngineProfile* OnlineBrowserProfile();

}  // namespace kalvo
