// TLS sessions on OpenSSL. The server's certificate is checked against the system's trusted
// store and against the host name or address the user configured.
#include "messaging/tls/OpenSslSession.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace kalvo {
namespace {

using Clock = std::chrono::steady_clock;

// Whole seconds left until deadline, at least one while any time is left; 0 when none is.
int SecondsLeft(Clock::time_point deadline) {
  auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  // Rounded up, so 0.3 seconds left gives 1 and 1.2 gives 2. A plain cast would turn the last
  // fraction into 0, which WaitFor takes as time up.
  return int(std::chrono::ceil<std::chrono::seconds>(left).count());
}

// Zero or less means no limit. WaitFor compares with max() before it counts seconds, because the
// distance to max() does not fit an int.
Clock::time_point DeadlineIn(int seconds) {
  return seconds > 0 ? Clock::now() + std::chrono::seconds(seconds) : Clock::time_point::max();
}

// Decides in Handshake whether the certificate must carry this IP address or this host name. The
// buffer has the IPv6 size, so either form fits.
bool IsAddress(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// Handshake must have succeeded before Recv, SendAll or Shutdown is called, since they use m_ssl
// unchecked. The session owns the two OpenSSL objects but not the socket.
class OpenSslSession : public TlsSession {
 public:
  OpenSslSession(int socket, TlsSocketWait wait) : m_socket(socket), m_wait(wait) {}
  ~OpenSslSession() override {
    // SSL_set_fd attaches the socket without handing it over, so freeing the session leaves it
    // open for its owner.
    if (m_ssl) SSL_free(m_ssl);
    if (m_context) SSL_CTX_free(m_context);
  }
  OpenSslSession(const OpenSslSession&) = delete;
  OpenSslSession& operator=(const OpenSslSession&) = delete;

  bool Handshake(const std::string& host, int timeoutSeconds, std::string& why);
  long Recv(char* buffer, size_t length, int timeoutSeconds) override;
  long SendAll(const char* bytes, size_t length, int timeoutSeconds) override;
  void Shutdown() override;

 private:
  // Waits for what OpenSSL asked for after result; false on a real failure or when time is up.
  bool WaitFor(int result, Clock::time_point deadline) {
    // SSL_get_error also looks at the thread's error queue. That is why each caller clears the
    // queue before its OpenSSL call and nothing else may come between that call and this one.
    const int error = SSL_get_error(m_ssl, result);
    short events = 0;
    // The direction is OpenSSL's choice: a read can need the socket writable and a write can need
    // it readable.
    if (error == SSL_ERROR_WANT_READ) events = POLLIN;
    else if (error == SSL_ERROR_WANT_WRITE) events = POLLOUT;
    else return false;
    // The wait gets 0 seconds only when there is no deadline; an expired one returns before it.
    const int left = deadline == Clock::time_point::max() ? 0 : SecondsLeft(deadline);
    if (deadline != Clock::time_point::max() && left == 0) return false;
    return m_wait(m_socket, events, left) == 1;
  }

  int m_socket;
  TlsSocketWait m_wait;
  SSL_CTX* m_context = nullptr;
  SSL* m_ssl = nullptr;
};

bool OpenSslSession::Handshake(const std::string& host, int timeoutSeconds, std::string& why) {
  m_context = SSL_CTX_new(TLS_client_method());
  if (!m_context || SSL_CTX_set_default_verify_paths(m_context) != 1 ||
      SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION) != 1) {
    why = "Die verschlüsselte Verbindung zum Mailserver kann nicht vorbereitet werden.";
    return false;
  }
  // Without this a client finishes the handshake even with a certificate that failed the check.
  SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
  m_ssl = SSL_new(m_context);
  if (!m_ssl || SSL_set_fd(m_ssl, m_socket) != 1) {
    why = "Die verschlüsselte Verbindung zum Mailserver kann nicht vorbereitet werden.";
    return false;
  }
  X509_VERIFY_PARAM* param = SSL_get0_param(m_ssl);
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  // Must be set before SSL_connect, which applies it. The server name indication is sent only for
  // names, as the standard allows no addresses in it.
  const bool named = IsAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1
                                     : X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0) == 1 &&
                                           SSL_set_tlsext_host_name(m_ssl, host.c_str()) == 1;
  if (!named) {
    why = "Der Name des Mailservers \"" + host + "\" kann nicht geprüft werden.";
    return false;
  }
  // One deadline for all rounds of the handshake, so a peer that answers in small pieces gains no
  // extra time.
  const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
  for (;;) {
    ERR_clear_error();
    const int result = SSL_connect(m_ssl);
    if (result == 1) return true;
    if (WaitFor(result, deadline)) continue;
    // This stays X509_V_OK when the time ran out or the connection broke before a certificate was
    // judged, so those cases get the general message.
    const long verify = SSL_get_verify_result(m_ssl);
    if (verify != X509_V_OK)
      why = "Das Zertifikat des Mailservers \"" + host + "\" wurde nicht anerkannt: " +
            X509_verify_cert_error_string(verify);
    else
      why = "Die verschlüsselte Verbindung zum Mailserver \"" + host +
            "\" kam nicht zustande.";
    return false;
  }
}

long OpenSslSession::Recv(char* buffer, size_t length, int timeoutSeconds) {
  const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
  for (;;) {
    ERR_clear_error();
    // SSL_read takes an int, so a large length is capped at 1 MiB; the caller gets what one read
    // yields.
    const int got = SSL_read(m_ssl, buffer, int(std::min<size_t>(length, 1 << 20)));
    if (got > 0) return got;
    const int error = SSL_get_error(m_ssl, got);
    // 0 stands for the peer's orderly end and, below, for a wait that brought nothing; other
    // failures give -1.
    if (error == SSL_ERROR_ZERO_RETURN) return 0;
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return -1;
    if (!WaitFor(got, deadline)) return 0;
  }
}

long OpenSslSession::SendAll(const char* bytes, size_t length, int timeoutSeconds) {
  const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
  size_t total = 0;
  while (total < length) {
    ERR_clear_error();
    // After a wait total is unchanged, so the same bytes and length are passed again, as OpenSSL
    // demands of a repeated write.
    const int sent =
        SSL_write(m_ssl, bytes + total, int(std::min<size_t>(length - total, 1 << 20)));
    if (sent > 0) {
      total += size_t(sent);
      continue;
    }
    if (!WaitFor(sent, deadline)) break;
  }
  // Less than length when a wait or the connection failed, so the caller has to compare the two.
  return long(total);
}

void OpenSslSession::Shutdown() {
  ERR_clear_error();
  // Called once: it sends the closing notice but does not wait for the peer's.
  SSL_shutdown(m_ssl);
}

TlsSession* Start(int socket, const std::string& host, int timeoutSeconds, TlsSocketWait wait,
                  std::string& why) {
  auto session = std::make_unique<OpenSslSession>(socket, wait);
  // On failure the session is freed here and why holds the message; on success the caller takes
  // ownership.
  if (!session->Handshake(host, timeoutSeconds, why)) return nullptr;
  return session.release();
}

}  // namespace

const TlsModule& OpenSslTls() {
  // Static, so the reference stays valid after the call.
  static const TlsModule module{kTlsModuleInterface, &Start};
  return module;
}

}  // namespace kalvo
