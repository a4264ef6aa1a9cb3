#pragma once
// The web engine behind the online window is a module of its own (kalvoweb.so beside the
// program), opened at its first use: a start that shows no page maps none of the engine's
// libraries, whose loading alone costs more than the rest of a start. This is all the window
// knows of it; the module links Qt and nothing of ours.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kalvo {

// What the engine tells the window.
struct OnlineBrowserEvents {
  std::function<void(const QUrl&)> beforeNavigate;  // a main-frame navigation, before it
  std::function<void(const QUrl&)> loadFinished;    // with the view's address then
  std::function<void(const QString&)> titleChanged;
  std::function<void()> broken;                     // the page's process ended abnormally
  // The program's own page at a "res" address, or none (the engine answers not found).
  std::function<std::optional<std::string>(const QUrl&)> ownPage;
};

// The engine's view; the object is its widget, so deleting the widget ends both.
class OnlineBrowserView {
 public:
  virtual ~OnlineBrowserView() = default;
  virtual QWidget* Widget() = 0;
  virtual void Load(const QUrl& url) = 0;
  virtual void Back() = 0;
  virtual void Forward() = 0;
  virtual QUrl Url() const = 0;
  // The script's result, later, unless the view has gone.
  virtual void RunScript(const QString& script, std::function<void(const QVariant&)> result) = 0;
  // No event reaches the window any more.
  virtual void Silence() = 0;
};

struct OnlineEngineModule {
  int interfaceVersion;
  // Registers the "res" scheme and, as root, the engine's flags; once, before the first view.
  bool (*prepare)();
  OnlineBrowserView* (*create)(QWidget* parent, OnlineBrowserEvents events);
};

constexpr int kOnlineEngineInterface = 1;
// The module's one exported function.
#define KALVO_ONLINE_ENGINE_ENTRY "KalvoOnlineEngine"
using OnlineEngineEntry = const OnlineEngineModule* (*)();

// The module from the program's folder, opened once; nullptr when it is missing or cannot be
// opened (why: the loader's words, for the event log).
const OnlineEngineModule* OnlineEngine(std::string* why = nullptr);

}  // namespace kalvo
