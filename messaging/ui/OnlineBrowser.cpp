/*
 * Finds out whether the web engine can be used, in two stages. BrowserEngineExpected looks only at
 * files, while PrepareBrowserEngine goes through OnlineEngine, which sets up the shared GL
 * context, loads the module and checks its interface, and then runs the module's own preparation.
 * The first result of each stage stays in a function static, failures included, so a later change
 * on disk goes unnoticed until the program restarts. A value set for tests overrides both checks
 * but not OnlineEngine.
 */
#include "messaging/ui/OnlineBrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QOpenGLContext>

#include "core/LogSink.h"
#include "messaging/ui/OnlineEngine.h"

// Qt's public headers do not declare these two, so the signatures must match those of the Qt
// library linked.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace kalvo {
namespace {

std::optional<bool>& AvailableForTest() {
  static std::optional<bool> available;
  return available;
}

// The engine draws through contexts shared with the application's. Made here rather than by the
// application at its start, which would load the GL driver before the window could show.
void ShareContextForEngine() {
  if (qt_gl_global_share_context()) return;
  auto* context = new QOpenGLContext(qApp);
  context->create();  // without GL (offscreen) the engine draws in software, as before
  qt_gl_set_global_share_context(context);
}

QString ModulePath() { return QCoreApplication::applicationDirPath() + "/kalvoweb.so"; }

bool HelperProgramFound() {
  // A path set in the environment decides alone: when it is not executable, the two folders are
  // not tried.
  QByteArray fromEnvironment = qgetenv("QTWEBENGINE_PROCESS_PATH");
  if (!fromEnvironment.isEmpty()) return QFileInfo(QString::fromLocal8Bit(fromEnvironment)).isExecutable();
  for (const QString& folder : {QCoreApplication::applicationDirPath(),
                                QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)})
    if (QFileInfo(folder + "/QtWebEngineProcess").isExecutable()) return true;
  return false;
}

}  // namespace

bool BrowserEngineExpected() {
  static const bool expected = QFileInfo::exists(ModulePath()) && HelperProgramFound();
  return AvailableForTest().value_or(expected);
}

const OnlineEngineModule* OnlineEngine(std::string* why) {
  static std::string failure;
  static const OnlineEngineModule* module = [] () -> const OnlineEngineModule* {
    // Opened once and kept: the engine's objects live until the program ends.
    ShareContextForEngine();
    auto* library = new QLibrary(ModulePath());
    if (!library->load()) {
      failure = library->errorString().toStdString();
      return nullptr;
    }
    auto entry = reinterpret_cast<OnlineEngineEntry>(library->resolve(KALVO_ONLINE_ENGINE_ENTRY));
    const OnlineEngineModule* found = entry ? entry() : nullptr;
    // The version is compared before any function pointer of the module is used; a missing entry
    // gets the same message.
    if (!found || found->interfaceVersion != kOnlineEngineInterface) {
      failure = "kalvoweb.so: falsche Version";
      return nullptr;
    }
    return found;
  }();
  if (why) *why = failure;
  return module;
}

bool PrepareBrowserEngine() {
  static const bool found = [] {
    std::string why;
    const OnlineEngineModule* engine = OnlineEngine(&why);
    if (!engine) LogToEventLog(0, "Die Web-Komponente kann nicht geladen werden: " + why);
    if (engine && !engine->prepare()) {
      LogToEventLog(0, "Die Web-Komponente kann nicht starten: weder /dev/shm noch der "
                       "temporäre Ordner nehmen ihren gemeinsamen Speicher auf.");
      return false;
    }
    return engine && HelperProgramFound();
  }();
  // The static above is worked out first, so the module is loaded even when a test value gives the
  // answer.
  return AvailableForTest().value_or(found);
}

void SetBrowserEngineAvailableForTest(std::optional<bool> available) {
  AvailableForTest() = available;
}

std::string AddressOfUrl(const QUrl& url) {
  if (url.scheme() == "res") return "res://" + url.path(QUrl::FullyDecoded).toStdString();
  return url.toString().toStdString();
}

}  // namespace kalvo
