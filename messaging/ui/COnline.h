#pragma once
// The online window: a modeless window with the web engine that shows the product's pages, the
// help page and any address; it also reads the version page and starts the update when a newer
// version is published. One hidden instance lives from the start-up to the end of the program.
#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenuBar;
class QTimer;

namespace kalvo {

class OnlineBrowserView;

class COnline : public QDialog {
  Q_OBJECT
 public:
  // engineAtStart false: the engine starts only once the window is shown (a run that ends by
  // itself shows no page); until then the program's own pages count as loaded at once.
  explicit COnline(QWidget* owner, bool engineAtStart = true);
  ~COnline() override;

  void Navigate(const std::string& address, bool check);
  void Toggle(bool force);
  // Runs a window command now, or queued as the main window posts it.
  void OnCommand(int commandId);
  void PostCommand(int commandId);

  void OnHide();
  void OnHomePage();
  void OnMakerSite();
  void OnLetterServiceSite();
  void OnSampleLetterSite();
  void OnUpdateInfo();
  void OnHelp();
  void OnGoToUrl();
  void OnCheckVersionSilent();
  void OnCheckVersion();

  // Browser events.
  void OnBeforeNavigate2(const std::string& address);
  void OnTitleChange(const std::string& title);
  void OnDocumentComplete(const std::string& address);
  // The version rule on a page body and its ready state.
  void ParseLoadedPage(const std::string& readyState, const std::string& bodyText);

  bool Hidden() const { return m_hidden; }
  bool BrowserAvailable() const { return m_view != nullptr; }
  OnlineBrowserView* Browser() const { return m_view; }
  const std::string& CurrentUrl() const { return m_onlineCurrentUrl; }
  std::string BlankPageAddress() const;

  std::string m_onlineCurrentUrl;
  // Set by the update command before it asks for a check: only then "no newer version" is said.
  bool m_versionCheckRequested = false;

 signals:
  // The first of the program's own pages has loaded (or could not be), always after the window
  // was made: the start-up automation waits for it.
  void FirstPageLoaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildMenu();
  void StartEngine();
  void Load(const QUrl& url);
  void PageDone(const std::string& address);
  void ShowUnavailable(const std::string& address);
  void NavigateWithBlankPageFirst(const std::string& address);
  bool QuietMoment() const;

  QMenuBar* m_menuBar = nullptr;
  OnlineBrowserView* m_view = nullptr;
  QLabel* m_unavailable = nullptr;
  bool m_hidden = true;
  bool m_firstLoad = true;
  bool m_enginePending = false;
  bool m_engineOnShow = false;  // pending until the window is shown
  bool m_ownerDrawn = false;
  QTimer* m_quiet = nullptr;  // the quiet moment the engine waits for
  std::vector<QUrl> m_pendingLoads;
  // Read by the page's script answers, which may come after the window has begun to go.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The one online window; absent until CreateOnlineWindow.
COnline* OnlineWindow();
// Creates the window once (owner: the main window), hidden, on the blank start page; its engine
// starts after the owner's first paint once the user leaves the program alone with no other
// window open, at once when the window is shown, or (engineAtStart false) only then.
bool CreateOnlineWindow(QWidget* owner, bool engineAtStart = true);
// The window navigates to the address and takes the focus; nothing when there is no window.
void OnlineNavigate(const std::string& address, bool check);
// The help page for the main window's help command.
void ShowOnlineHelp();

}  // namespace kalvo
