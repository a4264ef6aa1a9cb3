#include "messaging/CSMTP.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "messaging/MailSocket.h"
#include "messaging/MimeHeaderText.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

struct ExpectedReply {
  int code;
  const char* text;
};
constexpr std::array<ExpectedReply, 4> kReplies = {{
    {250, "SMTP server error"},
    {220, "SMTP server not available"},
    {354, "SMTP server not ready for data"},
    {221, "SMTP server didn't terminate session"},
}};

constexpr size_t kReceiveSize = 1024;
// More than any sane reply; a server that floods us is treated as broken.
constexpr size_t kMaxReplyBytes = 64 * 1024;
// Enough of a refusal to tell why; the rest is the server's business.
constexpr size_t kServerReplyShown = 200;

int ReplyCode(const std::string& line) {
  int code = 0;
  std::string_view head(line.data(), std::min<size_t>(3, line.size()));
  std::from_chars(head.data(), head.data() + head.size(), code);
  return code;
}

std::string CrLfOnly(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 64);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The empty Cc line goes; a line that merely contains "Cc: " stays.
std::string WithoutEmptyCcLine(std::string header) {
  if (header.compare(0, 6, "Cc: \r\n") == 0) return header.erase(0, 6);
  size_t p = header.find("\r\nCc: \r\n");
  if (p != std::string::npos) header.erase(p + 2, 6);
  return header;
}

// The blanks around an entry of a list ("a@x.at; b@y.at") belong to the list, not the address.
std::string EnvelopeAddress(const std::string& address) {
  size_t b = address.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return address.substr(b, address.find_last_not_of(" \t") - b + 1);
}

// What RCPT TO carries between its brackets must be one address: a blank, a bracket or a control
// character would let the text name other recipients or commands.
bool IsSendableAddress(const std::string& address) {
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || c == '<' || c == '>') return false;
  return true;
}

// Why the connection failed under a read, in German.
std::string ConnectionReason(int error) {
  switch (error) {
    case ECONNRESET: return "vom Server zurückgesetzt";
    case EPIPE: return "vom Server geschlossen";
    case ETIMEDOUT: return "Zeitüberschreitung im Netz";
    case EHOSTUNREACH:
    case ENETUNREACH: return "das Netz ist nicht erreichbar";
    default: return "Systemfehler " + std::to_string(error);
  }
}

std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) out += c < 0x20 || c == 0x7F ? '?' : char(c);
  return out;
}

}  // namespace

CSMTP::CSMTP(std::string serverName, int port)
    : m_port(port), m_serverName(std::move(serverName)) {}

CSMTP::~CSMTP() { Disconnect(); }

void CSMTP::CloseSocket(bool abortive) {
  m_socketBroken = 0;
  if (m_socket >= 0) SockClose(m_socket, abortive);
  m_socket = -1;
  m_replyBuffer.clear();
}

int CSMTP::Connect() {
  if (m_connected) return 1;
  m_replyBuffer.clear();
  m_serverReply.clear();
  std::vector<SockAddress> addresses = SockResolve(m_serverName, m_port);
  for (const SockAddress& a : addresses) {
    m_socket = SockCreate(a.family, SOCK_STREAM, 0);
    if (m_socket < 0) {
      m_errorText = "Unable to create the socket.";
      return 0;
    }
    if (SockConnect(m_socket, reinterpret_cast<const sockaddr*>(&a.address), a.length,
                    m_timeoutSeconds) == 0)
      break;
    CloseSocket(true);
  }
  if (m_socket < 0) {
    m_errorText = "Unable to connect to server";
    return 0;
  }
  m_step.clear();  // the greeting
  if (!ReadReply(1)) {
    // A server that answered with another code did not say why in a way we can; one that went
    // silent or away is told as such.
    if (!m_socketBroken) m_errorText = "Server didn't respond.";
    CloseSocket(true);
    return 0;
  }
  std::string host = Host::Current().hostName;
  SendCommand("HELO", "HELO " + HeaderSafe(host.empty() ? "localhost" : host) + "\r\n");
  if (!ReadReply(0)) {
    CloseSocket(true);
    return 0;
  }
  m_connected = 1;
  return 1;
}

int CSMTP::Send(CMailMessage& message) {
  if (!m_connected) {
    m_errorText = "Must be connected";
    return 0;
  }
  if (!PrepareMessageText(message)) return 0;
  return Transmit(message);
}

int CSMTP::PrepareMessageText(CMailMessage& message) {
  if (message.GetRecipientCount(CMailMessage::To) < 1) {
    m_errorText = "No Recipients";
    return 0;
  }
  for (int list : {CMailMessage::To, CMailMessage::Cc, CMailMessage::Bcc}) {
    std::string address, name;
    for (int i = 0; message.GetRecipient(address, name, i, list); ++i) {
      if (IsSendableAddress(EnvelopeAddress(address))) continue;
      m_errorText = "Invalid recipient address: " + Printable(EnvelopeAddress(address));
      return 0;
    }
  }
  message.BuildText();
  return 1;
}

int CSMTP::Transmit(CMailMessage& message) {
  if (!m_connected) {
    m_errorText = "Must be connected";
    return 0;
  }
  SendCommand("MAIL FROM", "MAIL From: <" + HeaderSafe(message.m_from) + ">\r\n");
  if (!ReadReply(0)) return Fail();
  int accepted = 0;
  std::string refused;
  for (int list : {CMailMessage::To, CMailMessage::Cc, CMailMessage::Bcc}) {
    std::string address, name;
    for (int i = 0; message.GetRecipient(address, name, i, list); ++i) {
      // An empty entry ("a@x.at;") names nobody; the others go as checked above.
      const std::string envelope = EnvelopeAddress(address);
      if (envelope.empty()) continue;
      SendCommand("RCPT TO", "RCPT TO: <" + envelope + ">\r\n");
      // A refused recipient does not stop the mail to the others.
      if (ReadReply(0)) {
        ++accepted;
      } else {
        if (m_socketBroken) return Fail();
        refused += (refused.empty() ? "" : ", ") + envelope;
      }
    }
  }
  // A mail that nobody will get is not sent, whatever the server says to its data.
  if (accepted == 0) {
    m_errorText = "Der Mailserver hat alle Empfänger abgelehnt: " + Printable(refused);
    return Fail();
  }
  SendCommand("DATA", "DATA\r\n");
  if (!ReadReply(2)) return Fail();
  SendText(WithoutEmptyCcLine(message.GetHeader()));
  SendText(EscapeBodyDots(message));
  SendCommand("das Ende der Nachricht", "\r\n.\r\n");
  return ReadReply(0) ? 1 : Fail();
}

int CSMTP::Fail() {
  m_failed = 1;
  return 0;
}

std::string CSMTP::EscapeBodyDots(const CMailMessage& message) const {
  // Bare CR or LF would let a server see an end of data we never sent.
  std::string text = CrLfOnly(message.GetBuiltBody());
  std::string out;
  out.reserve(text.size() + 16);
  if (!text.empty() && text[0] == '.') out += '.';
  size_t start = 0;
  for (;;) {
    size_t p = text.find("\r\n.", start);
    if (p == std::string::npos) break;
    out.append(text, start, p + 3 - start);
    out += '.';
    start = p + 3;
  }
  out.append(text, start, std::string::npos);
  return out;
}

int CSMTP::Disconnect() {
  if (!m_connected) {
    CloseSocket(true);
    return 1;
  }
  // After a failed step the server may be gone or stalled: the goodbye is not worth another
  // full wait.
  if (m_failed) m_timeoutSeconds = std::min(m_timeoutSeconds, kSmtpQuitAfterFailureSeconds);
  SendCommand("QUIT", "QUIT\r\n");
  int result = ReadReply(3);
  CloseSocket(!result);
  m_connected = 0;
  m_failed = m_socketBroken = 0;
  return result;
}

void CSMTP::SendCommand(const std::string& step, const std::string& utf8) {
  m_step = step;
  SendText(utf8);
}

std::string CSMTP::BrokenText(long received) const {
  std::string server = "'" + Printable(m_serverName) +
                       (m_port != kSmtpDefaultPort ? ":" + std::to_string(m_port) : "") + "'";
  const std::string awaited =
      m_step.empty() ? "sich gemeldet hat" : "auf " + m_step + " geantwortet hat";
  if (received > 0)
    return "Der Mailserver " + server + " hat mit mehr als " +
           std::to_string(kMaxReplyBytes >> 10) + " KB geantwortet, bevor er " + awaited + ".";
  if (received < 0)
    return "Die Verbindung zum Mailserver " + server + " ist abgebrochen (" +
           ConnectionReason(errno) + "), bevor er " + awaited + ".";
  // Nothing came: the server closed the connection, or it stays silent.
  char peek;
  const ssize_t n = m_socket >= 0 ? ::recv(m_socket, &peek, 1, MSG_PEEK | MSG_DONTWAIT) : 0;
  if (n == 0)
    return "Der Mailserver " + server + " hat die Verbindung beendet, bevor er " + awaited + ".";
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
    return "Die Verbindung zum Mailserver " + server + " ist abgebrochen (" +
           ConnectionReason(errno) + "), bevor er " + awaited + ".";
  const std::string within = "nicht innerhalb von " + std::to_string(m_timeoutSeconds) +
                             (m_timeoutSeconds == 1 ? " Sekunde " : " Sekunden ");
  return "Der Mailserver " + server + " hat " +
         (m_step.empty() ? "sich " + within + "gemeldet."
                         : within + "auf " + m_step + " geantwortet.");
}

void CSMTP::SendText(const std::string& utf8) {
  if (m_socket < 0) return;
  std::string wire = Utf8ToCp1252(utf8);
  SockSendAll(m_socket, wire.data(), wire.size(), 0, m_timeoutSeconds);
}

int CSMTP::ReadReply(int index) {
  // A reply may span several lines ("250-..."); its last line has a blank after the code.
  std::string line;
  for (;;) {
    size_t end = m_replyBuffer.find('\n');
    if (end != std::string::npos) {
      line = m_replyBuffer.substr(0, end);
      m_replyBuffer.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() >= 4 && line[3] == '-') continue;
      break;
    }
    char buffer[kReceiveSize];
    long n = m_socket >= 0 ? SockRecv(m_socket, buffer, sizeof buffer, 0, m_timeoutSeconds) : -1;
    if (n <= 0 || m_replyBuffer.size() + size_t(n) > kMaxReplyBytes) {
      m_errorText = BrokenText(n);
      m_serverReply.clear();
      m_socketBroken = 1;
      return 0;
    }
    m_replyBuffer.append(buffer, size_t(n));
  }
  const ExpectedReply& expected = kReplies[size_t(index) % kReplies.size()];
  int code = ReplyCode(line);
  if (code == expected.code) return 1;
  char text[128];
  std::snprintf(text, sizeof text, "%d:%s", code, expected.text);
  m_errorText = text;
  m_serverReply = Printable(line.substr(0, kServerReplyShown));
  return 0;
}

}  // namespace kalvo
