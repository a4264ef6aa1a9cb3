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

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const std::string& name) {
  QString n = QString::fromStdString(name);
  if (server_->listen(n)) return true;
  // A socket left by a crashed instance answers nobody: take it over.
  if (SendInstanceRequest("PING", 500, name)) return false;
  QLocalServer::removeServer(n);
  return server_->listen(n);
}

void InstanceServer::OnNewConnection() {
  while (QLocalSocket* s = server_->nextPendingConnection()) {
    // Qt stops reading from the peer once this much waits: a line without end holds no more.
    s->setReadBufferSize(kMaxRequestLength + 1);
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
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
    std::string reply = req == "PING" ? "OK" : handler_(req);
    // The asking program may have gone while the handler ran.
    if (!s || s->state() != QLocalSocket::ConnectedState) break;
    s->write(QByteArray::fromStdString(reply + "\n"));
    s->flush();
  }
  if (!s) return;
  s->setProperty("kalvoServing", false);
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
