#include "platform/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>
#include <charconv>
#include <cstdlib>
#include <unistd.h>

namespace kalvo {

std::string InstanceChannelName() {
  if (const char* n = std::getenv("KALVO_INSTANCE_CHANNEL"); n && *n) return n;
  return "kalvento-" + std::to_string(::getuid());
}

namespace {

// Whether a process listens on the channel: the kernel accepts a connection for a listener
// that has not got round to it yet, and refuses it for a socket file that nobody holds.
bool ChannelHasListener(const std::string& name) {
  QLocalSocket s;
  s.connectToServer(QString::fromStdString(name));
  const bool connected = s.waitForConnected(2000);
  // A listener whose queue is full, or one that did not take the connection in time, is live.
  const bool refused = !connected && (s.error() == QLocalSocket::ConnectionRefusedError ||
                                      s.error() == QLocalSocket::ServerNotFoundError);
  s.abort();
  return !refused;
}

}  // namespace

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const std::string& name) {
  QString n = QString::fromStdString(name);
  // A live instance keeps its channel, also when it is too busy to answer (in its start-up, or
  // stopped): a listen here could put a new socket in place of its own.
  if (ChannelHasListener(name)) return false;
  // A socket left by a crashed instance has no listener: take it over.
  QLocalServer::removeServer(n);
  return m_server->listen(n);
}

void InstanceServer::OnNewConnection() {
  while (QLocalSocket* s = m_server->nextPendingConnection()) {
    // Qt stops reading from the peer once this much waits: a line without end holds no more.
    s->setReadBufferSize(kMaxRequestLength + 1);
    // A socket whose request is being served is still below on the stack (in its readyRead)
    // when the asker goes during the handler's dialog: it is deleted once that has returned.
    connect(s, &QLocalSocket::disconnected, s, [s] {
      if (s->property("kalvoServing").toBool())
        s->setProperty("kalvoGone", true);
      else
        s->deleteLater();
    });
    connect(s, &QLocalSocket::readyRead, this, [this, s] { Serve(s); });
  }
}

void InstanceServer::Serve(QLocalSocket* socket) {
  // A handler may open a dialog whose loop brings the next request (or the peer's end) of the
  // same connection: that one waits until the first is answered.
  if (socket->property("kalvoServing").toBool()) return;
  QPointer<QLocalSocket> s(socket);
  s->setProperty("kalvoServing", true);
  while (s && s->canReadLine()) {
    std::string req = s->readLine(kMaxRequestLength + 1).trimmed().toStdString();
    std::string reply = req == "PING" ? "OK" : m_handler(req);
    // The asking program may have gone while the handler ran.
    if (!s || s->state() != QLocalSocket::ConnectedState) break;
    s->write(QByteArray::fromStdString(reply + "\n"));
    s->flush();
  }
  if (!s) return;
  s->setProperty("kalvoServing", false);
  // Deleted by the event loop, after the readyRead that brought this call has returned.
  if (s->property("kalvoGone").toBool() || s->state() == QLocalSocket::UnconnectedState) {
    s->deleteLater();
    return;
  }
  if (!s->canReadLine() && s->bytesAvailable() > kMaxRequestLength) s->abort();
}

std::optional<int> RequestedCommandId(const std::string& request) {
  static constexpr std::string_view kPrefix = "COMMAND ";
  if (request.rfind(kPrefix, 0) != 0) return std::nullopt;
  const char* first = request.data() + kPrefix.size();
  const char* last = request.data() + request.size();
  int id = 0;
  auto [end, ec] = std::from_chars(first, last, id);
  if (ec != std::errc() || end != last || id <= 0)
    return std::nullopt;
  return id;
}

std::optional<std::string> SendInstanceRequest(const std::string& request, int timeoutMs,
                                               const std::string& name) {
  QLocalSocket s;
  s.connectToServer(QString::fromStdString(name));
  if (!s.waitForConnected(timeoutMs)) return std::nullopt;
  s.write(QByteArray::fromStdString(request + "\n"));
  if (!s.waitForBytesWritten(timeoutMs)) return std::nullopt;
  while (!s.canReadLine()) {
    if (!s.waitForReadyRead(timeoutMs)) return std::nullopt;
  }
  return s.readLine().trimmed().toStdString();
}

}  // namespace kalvo
