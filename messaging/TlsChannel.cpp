/*
 * Wraps a TlsSession made by the TLS module, so that callers need not know the module. Start gets
 * the module, lets it do the handshake on the caller's socket and returns a channel only if a
 * session came of it. The other methods pass straight through and rely on that session being
 * there.
 */
#include "messaging/TlsChannel.h"

#include "messaging/MailSocket.h"
#include "messaging/TlsModule.h"

namespace kalvo {

struct TlsChannel::State {
  std::unique_ptr<TlsSession> session;
};

TlsChannel::TlsChannel(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Defined here because the unique_ptr can delete State only where the type is complete.
TlsChannel::~TlsChannel() = default;

std::unique_ptr<TlsChannel> TlsChannel::Start(int socket, const std::string& host,
                                              int timeoutSeconds, std::string& why) {
  const TlsModule* tls = ProgramTlsModule(why);
  if (!tls) return nullptr;
  auto state = std::make_unique<State>();
  // The channel owns the session from here on and deletes it through its virtual destructor.
  state->session.reset(tls->start(socket, host, timeoutSeconds, &SockWaitOverlapped, why));
  if (!state->session) return nullptr;
  return std::unique_ptr<TlsChannel>(new TlsChannel(std::move(state)));
}

long TlsChannel::Recv(char* buffer, size_t length, int timeoutSeconds) {
  return m_state->session->Recv(buffer, length, timeoutSeconds);
}

long TlsChannel::SendAll(const char* bytes, size_t length, int timeoutSeconds) {
  return m_state->session->SendAll(bytes, length, timeoutSeconds);
}

void TlsChannel::Shutdown() { m_state->session->Shutdown(); }

}  // namespace kalvo
