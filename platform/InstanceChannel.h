#pragma once
// A per-user local socket of the running main window. A second start asks it to come to the
// front; the update downloader sends it the exit command. Each request is one line, answered
// with one line after the handler ran.
#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace kalvo {

std::string InstanceChannelName();  // per user; KALVO_INSTANCE_CHANNEL overrides (tests)

// A request longer than this is no request: its connection is dropped unanswered.
constexpr qint64 kMaxRequestLength = 4096;

class InstanceServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<std::string(const std::string& request)>;
  explicit InstanceServer(Handler handler, QObject* parent = nullptr);
  ~InstanceServer() override;
  // False when another live instance holds the name.
  bool Listen(const std::string& name = InstanceChannelName());

 private:
  void OnNewConnection();
  void Serve(QLocalSocket* socket);
  Handler m_handler;
  QLocalServer* m_server;
};

// The command id of a "COMMAND <id>" request: a positive decimal number and nothing else;
// nullopt for any other line, so a stray request can only be answered with an error.
std::optional<int> RequestedCommandId(const std::string& request);

// Sends one request line; the reply line, or nullopt when no instance answers in time.
[[nodiscard]] std::optional<std::string> SendInstanceRequest(
    const std::string& request, int timeoutMs = 1000,
    const std::string& name = InstanceChannelName());

}  // namespace kalvo
