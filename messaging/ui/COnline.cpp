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
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("172");
  layout->setMenuBar(menuBar_);
  BuildMenu();
  if (!engineAtStart) {
    // Nobody will look at the hidden window: no engine (nor its processes) unless it is shown.
    enginePending_ = true;
    engineOnShow_ = true;
  } else if (BrowserEngineExpected()) {
    // Starting the engine holds the thread for about a second and shows nothing in the hidden
    // window. Any window mapped meanwhile would stay black and typing would stall, so it starts
    // after the main window has been drawn, in a quiet moment; what it is asked to load
    // meanwhile waits for it.
    enginePending_ = true;
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    quiet_->setInterval(owner ? kEngineQuietMs : 0);
    connect(quiet_, &QTimer::timeout, this, [this] {
      if (QuietMoment())
        StartEngine();
      else
        quiet_->start();
    });
    qApp->installEventFilter(this);
    QTimer::singleShot(owner ? kEngineStartAtTheLatestMs : 0, this, [this] {
      if (enginePending_ && !quiet_->isActive()) quiet_->start();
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
  hidden_ = true;
  FollowTheScreen(this);
}

void COnline::BuildMenu() {
  std::map<std::string, QMenu*> popups;
  for (const MenuRow& row : kMenu) {
    if (row.popup && !*row.popup) continue;  // posted only
    QAction* action;
    if (row.popup) {
      QMenu*& popup = popups[row.popup];
      if (!popup) popup = menuBar_->addMenu(QString::fromUtf8(row.popup));
      action = popup->addAction(QString::fromUtf8(row.caption));
    } else {
      action = menuBar_->addAction(QString::fromUtf8(row.caption));
    }
    action->setData(row.id);
    int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  }
}

void COnline::StartEngine() {
  if (!enginePending_) return;
  if (!PrepareBrowserEngine()) {
    enginePending_ = false;
    pendingLoads_.clear();
    ShowUnavailable({});
    return;
  }
  enginePending_ = false;
  engineOnShow_ = false;
  qApp->removeEventFilter(this);
  if (quiet_) quiet_->stop();
  const OnlineEngineModule* engine = OnlineEngine();
  if (!engine) {  // a test may count the engine as there
    pendingLoads_.clear();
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
  view_ = engine->create(this, std::move(events));
  view_->Widget()->setObjectName("1203");
  layout()->addWidget(view_->Widget());
  const std::vector<QUrl> waiting = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (const QUrl& url : waiting) view_->Load(url);
}

bool COnline::eventFilter(QObject* watched, QEvent* event) {
  if (enginePending_ && quiet_) {
    QWidget* owner = parentWidget();
    if (!ownerDrawn_ && watched == owner && event->type() == QEvent::Paint &&
        owner->windowHandle() && owner->windowHandle()->isExposed()) {
      ownerDrawn_ = true;
      quiet_->start();
    } else if (quiet_->isActive() && IsUserInput(event->type())) {
      quiet_->start();  // the user is at work: later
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
  if (enginePending_)
    pendingLoads_.push_back(url);
  else
    view_->Load(url);
}

void COnline::OnCommand(int commandId) {
  if (commandId == cmd::OnlineForward || commandId == cmd::OnlineBack) {
    if (view_) commandId == cmd::OnlineForward ? view_->Forward() : view_->Back();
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
  OnlineCurrentUrl = ShownAddress(address);
  if (check && !InternetConnected()) ShowMessage(kNoConnection);
  if (view_ || enginePending_) {
    Load(ToUrl(address));
    // Not shown, nothing loads: the program's own page counts as loaded (as without an engine).
    if (engineOnShow_ && IsEmbedded(address))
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
  if (hidden_ || force) {
    StartEngine();  // shown, it is needed now
    hidden_ = false;
    show();
    raise();
    activateWindow();
    return;
  }
  hidden_ = true;
  hide();
}

void COnline::OnHide() { Toggle(false); }

void COnline::closeEvent(QCloseEvent* event) {
  hidden_ = true;
  QDialog::closeEvent(event);
}

void COnline::reject() {
  hidden_ = true;
  QDialog::reject();
}

void COnline::OnHomePage() {
  // Straight to the home page: no connection check, and the kept address stays as it was.
  if (view_ || enginePending_)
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
  const std::string help = Paths().DataFolder + "hilfe.htm";
  if (FileExists(help))
    OnlineNavigate(help, false);
  else
    OnlineNavigate(ResourceUrl(QCoreApplication::applicationFilePath().toStdString(),
                               kHelpMissingPage),
                   false);
}

void COnline::OnGoToUrl() {
  CGeheZu dlg(this);
  if (dlg.exec() == 1 && !dlg.m_strUrl.empty()) OnlineNavigate(dlg.m_strUrl, false);
}

void COnline::OnCheckVersionSilent() {
  if (InternetConnected()) OnlineNavigate(VersionPageRequest(), false);
}

void COnline::OnCheckVersion() { OnlineNavigate(VersionPageRequest(), true); }

void COnline::OnBeforeNavigate2(const std::string& address) {
  OnlineCurrentUrl = ShownAddress(address);
}

void COnline::OnTitleChange(const std::string& title) {
  setWindowTitle(QString::fromStdString(OnlineCaption(title, OnlineCurrentUrl)));
  update();
}

void COnline::OnDocumentComplete(const std::string& address) {
  OnlineCurrentUrl = address;
  if (IsEmbedded(address)) {
    PageDone(address);
    OnlineCurrentUrl.clear();
    if (firstLoad_) {
      firstLoad_ = false;
      emit FirstPageLoaded();
    }
    return;
  }
  if (IsVersionPageAddress(address, Config().VERSIONSURL)) PageDone(address);
}

// A page answers its pending scripts and may still signal while it is destroyed: it goes while
// this window is whole, and its answers find the window gone.
COnline::~COnline() {
  *alive_ = false;
  if (view_) {
    view_->Silence();
    delete view_->Widget();
    view_ = nullptr;
  }
}

void COnline::PageDone(const std::string&) {
  if (!view_) return;
  view_->RunScript(kPageTextScript, [this, alive = alive_](const QVariant& result) {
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
    bool requested = VersionCheckRequested;
    VersionCheckRequested = false;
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
  if (view_) {
    // A broken engine reports nothing more to the window.
    view_->Silence();
    view_->Widget()->hide();
    view_->Widget()->deleteLater();
    view_ = nullptr;
    // A page that never finished still counts as the first one.
    if (firstLoad_)
      QMetaObject::invokeMethod(this, [this] { OnDocumentComplete(BlankPageAddress()); },
                                Qt::QueuedConnection);
  }
  if (!unavailable_) {
    unavailable_ = new QLabel(this);
    unavailable_->setObjectName("1203");
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
    unavailable_->setMargin(20);
    layout()->addWidget(unavailable_);
  }
  std::string text =
      "In diesem Fenster können keine Webseiten angezeigt werden: die Web-Komponente "
      "(Qt WebEngine) kann auf diesem Rechner nicht gestartet werden.";
  if (!address.empty() && !IsEmbedded(address))
    text += "\n\nAngeforderte Adresse:\n" + address;
  unavailable_->setText(QString::fromStdString(text));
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
