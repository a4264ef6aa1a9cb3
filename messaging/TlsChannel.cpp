#include "messaging/TlsChannel.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>

#include <chrono>

#include "messaging/MailSocket.h"

namespace kalvo {
namespace {

using Clock = std::chrono::steady_clock;

// Whole seconds left until deadline, at least one while any time is left; 0 when none is.
int SecondsLeft(Clock::time_point deadline) {
  auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  return int(std::chrono::ceil<std::chrono::seconds>(left).count());
}

Clock::time_point DeadlineIn(int seconds) {
  return seconds > 0 ? Clock::now() + std::chrono::seconds(seconds) : Clock::time_point::max();
}

bool IsAddress(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

struct TlsChannel::State {
  int socket = -1;
  SSL_CTX* context = nullptr;
  SSL* ssl = nullptr;
  ~State() {
    if (ssl) SSL_free(ssl);
    if (context) SSL_CTX_free(context);
  }
  // Waits for what OpenSSL asked for after result; false on a real failure or when time is up.
  bool WaitFor(int result, Clock::time_point deadline) {
    const int error = SSL_get_error(ssl, result);
    short events = 0;
    if (error == SSL_ERROR_WANT_READ) events = POLLIN;
    else if (error == SSL_ERROR_WANT_WRITE) events = POLLOUT;
    else return false;
    const int left = deadline == Clock::time_point::max() ? 0 : SecondsLeft(deadline);
    if (deadline != Clock::time_point::max() && left == 0) return false;
    return SockWaitOverlapped(socket, events, left) == 1;
  }
};

TlsChannel::TlsChannel(std::unique_ptr<State> state) : state_(std::move(state)) {}

TlsChannel::~TlsChannel() = default;

std::unique_ptr<TlsChannel> TlsChannel::Start(int socket, const std::string& host,
                                              int timeoutSeconds, std::string& why) {
  auto state = std::make_unique<State>();
  state->socket = socket;
  state->context = SSL_CTX_new(TLS_client_method());
  if (!state->context || SSL_CTX_set_default_verify_paths(state->context) != 1 ||
      SSL_CTX_set_min_proto_version(state->context, TLS1_2_VERSION) != 1) {
    why = "Die verschlüsselte Verbindung zum Mailserver kann nicht vorbereitet werden.";
    return nullptr;
  }
  SSL_CTX_set_verify(state->context, SSL_VERIFY_PEER, nullptr);
  state->ssl = SSL_new(state->context);
  if (!state->ssl || SSL_set_fd(state->ssl, socket) != 1) {
    why = "Die verschlüsselte Verbindung zum Mailserver kann nicht vorbereitet werden.";
    return nullptr;
  }
  X509_VERIFY_PARAM* param = SSL_get0_param(state->ssl);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  const bool named = IsAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1
                                     : X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0) == 1 &&
                                           SSL_set_tlsext_host_name(state->ssl, host.c_str()) == 1;
  if (!named) {
    why = "Der Name des Mailservers \"" + host + "\" kann nicht geprüft werden.";
    return nullptr;
  }
  const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
  for (;;) {
    ERR_clear_error();
    const int result = SSL_connect(state->ssl);
    if (result == 1) break;
    if (state->WaitFor(result, deadline)) continue;
    const long verify = SSL_get_verify_result(state->ssl);
    if (verify != X509_V_OK)
      why = "Das Zertifikat des Mailservers \"" + host + "\" wurde nicht anerkannt: " +
            X509_verify_cert_error_string(verify);
    else
      why = "Die verschlüsselte Verbindung zum Mailserver \"" + host +
            "\" kam nicht zustande.";
    return nullptr;
  }
  return std::unique_ptr<TlsChannel>(new TlsChannel(std::move(state)));
}

long TlsChannel::Recv(char* buffer, size_t length, int timeoutSeconds) {
  const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
  for (;;) {
    ERR_clear_error();
    const int got = SSL_read(state_->ssl, buffer, int(std::min<size_t>(length, 1 << 20)));
    if (got > 0) return got;
    const int error = SSL_get_error(state_->ssl, got);
    if (error == SSL_ERROR_ZERO_RETURN) return 0;
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return -1;
    if (!state_->WaitFor(got, deadline)) return 0;
  }
}

long TlsChannel::SendAll(const char* bytes, size_t length, int timeoutSeconds) {
  const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
  size_t total = 0;
  while (total < length) {
    ERR_clear_error();
    const int sent =
        SSL_write(state_->ssl, bytes + total, int(std::min<size_t>(length - total, 1 << 20)));
    if (sent > 0) {
      total += size_t(sent);
      continue;
    }
    if (!state_->WaitFor(sent, deadline)) break;
  }
  return long(total);
}

void TlsChannel::Shutdown() {
  ERR_clear_error();
  SSL_shutdown(state_->ssl);
}

}  // namespace kalvo
