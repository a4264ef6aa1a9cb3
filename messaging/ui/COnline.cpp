#include "messaging/ui/COnline.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <map>
#include <memory>

#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "messaging/OnlinePages.h"
#include "messaging/VersionCheck.h"
#include "messaging/ui/CGeheZu.h"
#include "messaging/ui/OnlineBrowser.h"
#include "messaging/ui/OnlineEngine.h"
#include "platform/InternetConnection.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

QPointer<COnline>& Window() {
  static QPointer<COnline> window;
  return window;
}

using Handler = void (COnline::*)();
struct MenuRow {
  const char* popup;  // nullptr: an item of the menu bar itself
  const char* caption;
  int id;
  Handler handler;
};

// Menu 172; 40070 and 40071 have no item: the main window posts them.
const MenuRow kMenu[] = {
    {nullptr, "Schliessen!", cmd::OnlineHide, &COnline::OnHide},
    {nullptr, "Vor", cmd::OnlineForward, nullptr},
    {nullptr, "Zurück", cmd::OnlineBack, nullptr},
    {nullptr, "Gehezu...", cmd::OnlineGoTo, &COnline::OnGoToUrl},
    {nullptr, "Homepage von Kalvento", cmd::OnlineHomePage, &COnline::OnHomePage},
    {"Links", "Software Ostrel Homepage", cmd::OnlineMakerSite, &COnline::OnMakerSite},
    {"Links", "Posvarra Homepage", cmd::OnlineLetterService, &COnline::OnLetterServiceSite},
    {"Links", "Musterbriefe im Internet", cmd::OnlineSampleLetters, &COnline::OnSampleLetterSite},
    {"Links", "Update&informationen anzeigen", cmd::OnlineUpdateInfo, &COnline::OnUpdateInfo},
    {nullptr, "?", cmd::OnlineHelp, &COnline::OnHelp},
    {"", "", cmd::CheckNewVersion, &COnline::OnCheckVersion},
    {"", "", cmd::CheckCurrent, &COnline::OnCheckVersionSilent},
};

constexpr const char* kNoConnection =
    "Bitte stellen Sie eine Internetverbindung her\nund klicken Sie danach auf den 'OK' Knopf!";

// The engine starts when the main window has been drawn, or after this long when it is not,
// and then only once the user has left the program alone this long with no other window open.
constexpr int kEngineStartAtTheLatestMs = 3000;
constexpr int kEngineQuietMs = 1500;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

bool IsEmbedded(const std::string& address) { return address.find("res://") != std::string::npos; }

QUrl ToUrl(const std::string& address) {
  QString text = QString::fromStdString(address);
  if (IsEmbedded(address)) return QUrl(text);
  if (text.startsWith('/')) return QUrl::fromLocalFile(text);
  return QUrl::fromUserInput(text);
}

std::string VersionPageRequest() {
  int date, time;
  GetNowDateTime(date, time);
  return VersionCheckAddress(Config().VERSIONSURL, date, time);
}

// The body text and ready state of the loaded page, as the version rule reads them.
constexpr const char* kPageTextScript =
    "[document.readyState, document.body ? document.body.innerText : '']";

}  // namespace

COnline::COnline(QWidget* owner, bool engineAtStart) : QDialog(owner) {
  setObjectName("170");
  setWindowTitle("Online-Fenster");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_menuBar = new QMenuBar(this);
  m_menuBar->setObjectName("172");
  layout->setMenuBar(m_menuBar);
  BuildMenu();
  if (!engineAtStart) {
    // Nobody will look at the hidden window: no engine (nor its processes) unless it is shown.
    m_enginePending = true;
    m_engineOnShow = true;
  } else if (BrowserEngineExpected()) {
    // Starting the engine holds the thread for about a second and shows nothing in the hidden
    // window. Any window mapped meanwhile would stay black and typing would stall, so it starts
    // after the main window has been drawn, in a quiet moment; what it is asked to load
    // meanwhile waits for it.
    m_enginePending = true;
    m_quiet = new QTimer(this);
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(owner ? kEngineQuietMs : 0);
    connect(m_quiet, &QTimer::timeout, this, [this] {
      if (QuietMoment())
        StartEngine();
      else
        m_quiet->start();
    });
    qApp->installEventFilter(this);
    QTimer::singleShot(owner ? kEngineStartAtTheLatestMs : 0, this, [this] {
      if (m_enginePending && !m_quiet->isActive()) m_quiet->start();
    });
  } else {
    ShowUnavailable({});
  }
  // F8 toggles the window from inside it too, and F1 shows the help there as well.
  auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
  connect(f8, &QShortcut::activated, this, [this] { Toggle(false); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, [this] { OnHelp(); });

  QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
  QSize size(screen.width() - 20, std::max(screen.height(), 600) - 20);
  resize(size);
  move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
  m_hidden = true;
  FollowTheScreen(this);
}

void COnline::BuildMenu() {
  std::map<std::string, QMenu*> popups;
  for (const MenuRow& row : kMenu) {
    if (row.popup && !*row.popup) continue;  // posted only
    QAction* action;
    if (row.popup) {
      QMenu*& popup = popups[row.popup];
      if (!popup) popup = m_menuBar->addMenu(QString::fromUtf8(row.popup));
      action = popup->addAction(QString::fromUtf8(row.caption));
    } else {
      action = m_menuBar->addAction(QString::fromUtf8(row.caption));
    }
    action->setData(row.id);
    int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  }
}

void COnline::StartEngine() {
  if (!m_enginePending) return;
  if (!PrepareBrowserEngine()) {
    m_enginePending = false;
    m_pendingLoads.clear();
    ShowUnavailable({});
    return;
  }
  m_enginePending = false;
  m_engineOnShow = false;
  qApp->removeEventFilter(this);
  if (m_quiet) m_quiet->stop();
  const OnlineEngineModule* engine = OnlineEngine();
  if (!engine) {  // a test may count the engine as there
    m_pendingLoads.clear();
    ShowUnavailable({});
    return;
  }
  OnlineBrowserEvents events;
  events.beforeNavigate = [this](const QUrl& url) { OnBeforeNavigate2(AddressOfUrl(url)); };
  events.loadFinished = [this](const QUrl& url) { OnDocumentComplete(AddressOfUrl(url)); };
  events.titleChanged = [this](const QString& title) { OnTitleChange(title.toStdString()); };
  events.broken = [this] { ShowUnavailable({}); };
  events.ownPage = [program = QCoreApplication::applicationFilePath().toStdString()](const QUrl& url) {
    return EmbeddedPage(AddressOfUrl(url), program);
  };
  m_view = engine->create(this, std::move(events));
  m_view->Widget()->setObjectName("1203");
  layout()->addWidget(m_view->Widget());
  const std::vector<QUrl> waiting = std::move(m_pendingLoads);
  m_pendingLoads.clear();
  for (const QUrl& url : waiting) m_view->Load(url);
}

bool COnline::eventFilter(QObject* watched, QEvent* event) {
  if (m_enginePending && m_quiet) {
    QWidget* owner = parentWidget();
    if (!m_ownerDrawn && watched == owner && event->type() == QEvent::Paint &&
        owner->windowHandle() && owner->windowHandle()->isExposed()) {
      m_ownerDrawn = true;
      m_quiet->start();
    } else if (m_quiet->isActive() && IsUserInput(event->type())) {
      m_quiet->start();  // the user is at work: later
    }
  }
  return QDialog::eventFilter(watched, event);
}

// No box, menu or other window is open (the start would leave it black) besides the main
// window, which runs modal itself.
bool COnline::QuietMoment() const {
  QWidget* modal = QApplication::activeModalWidget();
  if ((modal && modal != parentWidget()) || QApplication::activePopupWidget()) return false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w != parentWidget() && w->isVisible()) return false;
  return true;
}

void COnline::Load(const QUrl& url) {
  if (m_enginePending)
    m_pendingLoads.push_back(url);
  else
    m_view->Load(url);
}

void COnline::OnCommand(int commandId) {
  if (commandId == cmd::OnlineForward || commandId == cmd::OnlineBack) {
    if (m_view) commandId == cmd::OnlineForward ? m_view->Forward() : m_view->Back();
    return;
  }
  for (const MenuRow& row : kMenu)
    if (row.id == commandId && row.handler) (this->*row.handler)();
}

void COnline::PostCommand(int commandId) {
  QMetaObject::invokeMethod(this, [this, commandId] { OnCommand(commandId); }, Qt::QueuedConnection);
}

std::string COnline::BlankPageAddress() const {
  return ResourceUrl(QCoreApplication::applicationFilePath().toStdString(), kBlankStartPage);
}

void COnline::Navigate(const std::string& address, bool check) {
  m_onlineCurrentUrl = ShownAddress(address);
  if (check && !InternetConnected()) ShowMessage(kNoConnection);
  if (m_view || m_enginePending) {
    Load(ToUrl(address));
    // Not shown, nothing loads: the program's own page counts as loaded (as without an engine).
    if (m_engineOnShow && IsEmbedded(address))
      QMetaObject::invokeMethod(this, [this, address] { OnDocumentComplete(address); },
                                Qt::QueuedConnection);
    return;
  }
  ShowUnavailable(address);
  // Without an engine the program's own pages still count as loaded, so what waits for the
  // first one (the start-up automation) is not held back.
  if (IsEmbedded(address))
    QMetaObject::invokeMethod(this, [this, address] { OnDocumentComplete(address); },
                              Qt::QueuedConnection);
}

void COnline::Toggle(bool force) {
  if (m_hidden || force) {
    StartEngine();  // shown, it is needed now
    m_hidden = false;
    show();
    raise();
    activateWindow();
    return;
  }
  m_hidden = true;
  hide();
}

void COnline::OnHide() { Toggle(false); }

void COnline::closeEvent(QCloseEvent* event) {
  m_hidden = true;
  QDialog::closeEvent(event);
}

void COnline::reject() {
  m_hidden = true;
  QDialog::reject();
}

void COnline::OnHomePage() {
  // Straight to the home page: no connection check, and the kept address stays as it was.
  if (m_view || m_enginePending)
    Load(ToUrl(Config().HOMEPAGEURL));
  else
    ShowUnavailable(Config().HOMEPAGEURL);
}

void COnline::NavigateWithBlankPageFirst(const std::string& address) {
  Navigate(BlankPageAddress(), true);
  OnlineNavigate(address, true);
}

void COnline::OnMakerSite() { NavigateWithBlankPageFirst(Config().HERSTELLERURL); }
void COnline::OnLetterServiceSite() { NavigateWithBlankPageFirst(Config().BRIEFDIENSTURL); }
void COnline::OnSampleLetterSite() { NavigateWithBlankPageFirst(Config().MUSTERBRIEFURL); }
void COnline::OnUpdateInfo() { NavigateWithBlankPageFirst(Config().UPDATEINFOURL); }

void COnline::OnHelp() {
  Navigate(BlankPageAddress(), true);
  // A page the data folder lacks gets a German note, not the engine's English error page.
  const std::string help = Paths().dataFolder + "hilfe.htm";
  if (FileExists(help))
    OnlineNavigate(help, false);
  else
    OnlineNavigate(ResourceUrl(QCoreApplication::applicationFilePath().toStdString(),
                               kHelpMissingPage),
                   false);
}

void COnline::OnGoToUrl() {
  CGeheZu dlg(this);
  if (dlg.exec() == 1 && !dlg.m_url.empty()) OnlineNavigate(dlg.m_url, false);
}

void COnline::OnCheckVersionSilent() {
  if (InternetConnected()) OnlineNavigate(VersionPageRequest(), false);
}

void COnline::OnCheckVersion() { OnlineNavigate(VersionPageRequest(), true); }

void COnline::OnBeforeNavigate2(const std::string& address) {
  m_onlineCurrentUrl = ShownAddress(address);
}

void COnline::OnTitleChange(const std::string& title) {
  setWindowTitle(QString::fromStdString(OnlineCaption(title, m_onlineCurrentUrl)));
  update();
}

void COnline::OnDocumentComplete(const std::string& address) {
  m_onlineCurrentUrl = address;
  if (IsEmbedded(address)) {
    PageDone(address);
    m_onlineCurrentUrl.clear();
    if (m_firstLoad) {
      m_firstLoad = false;
      emit FirstPageLoaded();
    }
    return;
  }
  if (IsVersionPageAddress(address, Config().VERSIONSURL)) PageDone(address);
}

// A page answers its pending scripts and may still signal while it is destroyed: it goes while
// this window is whole, and its answers find the window gone.
COnline::~COnline() {
  *m_alive = false;
  if (m_view) {
    m_view->Silence();
    delete m_view->Widget();
    m_view = nullptr;
  }
}

void COnline::PageDone(const std::string&) {
  if (!m_view) return;
  m_view->RunScript(kPageTextScript, [this, alive = m_alive](const QVariant& result) {
    if (!*alive) return;
    QVariantList parts = result.toList();
    if (parts.size() != 2) return;
    ParseLoadedPage(parts[0].toString().toStdString(), parts[1].toString().toStdString());
  });
}

void COnline::ParseLoadedPage(const std::string& readyState, const std::string& bodyText) {
  if (!readyState.empty() && readyState[0] != 'c') return;
  VersionPageReading reading = ReadVersionPage(bodyText);
  if (!reading.hasVersionText) return;
  if (reading.published) {
    bool requested = m_versionCheckRequested;
    m_versionCheckRequested = false;
    if (*reading.published > kProgramVersionNumber) {
      ShowMessage("Eine neuere Version ist verfügbar.\n");
      PostMainCommand(cmd::StartUpdate);
    } else if (requested) {
      ShowMessage("Derzeit ist keine neuere Version verfügbar!");
    }
  }
  Navigate(BlankPageAddress(), false);
  if (QWidget* owner = parentWidget()) owner->activateWindow();
}

void COnline::ShowUnavailable(const std::string& address) {
  if (m_view) {
    // A broken engine reports nothing more to the window.
    m_view->Silence();
    m_view->Widget()->hide();
    m_view->Widget()->deleteLater();
    m_view = nullptr;
    // A page that never finished still counts as the first one.
    if (m_firstLoad)
      QMetaObject::invokeMethod(this, [this] { OnDocumentComplete(BlankPageAddress()); },
                                Qt::QueuedConnection);
  }
  if (!m_unavailable) {
    m_unavailable = new QLabel(this);
    m_unavailable->setObjectName("1203");
    m_unavailable->setAlignment(Qt::AlignCenter);
    m_unavailable->setWordWrap(true);
    m_unavailable->setMargin(20);
    layout()->addWidget(m_unavailable);
  }
  std::string text =
      "In diesem Fenster können keine Webseiten angezeigt werden: die Web-Komponente "
      "(Qt WebEngine) kann auf diesem Rechner nicht gestartet werden.";
  if (!address.empty() && !IsEmbedded(address))
    text += "\n\nAngeforderte Adresse:\n" + address;
  m_unavailable->setText(QString::fromStdString(text));
}

COnline* OnlineWindow() { return Window(); }

bool CreateOnlineWindow(QWidget* owner, bool engineAtStart) {
  if (!Window()) {
    Window() = new COnline(owner, engineAtStart);
    Window()->hide();
    Window()->Navigate(Window()->BlankPageAddress(), false);
  }
  return Window() != nullptr;
}

void OnlineNavigate(const std::string& address, bool check) {
  COnline* w = Window();
  if (!w) return;
  w->Navigate(address, check);
  if (!w->Hidden()) w->activateWindow();
}

void ShowOnlineHelp() {
  if (COnline* w = Window()) w->OnHelp();
}

}  // namespace kalvo
