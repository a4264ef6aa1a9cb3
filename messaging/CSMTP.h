#pragma once
// The program's own SMTP client: greeting, HELO, one sender, one RCPT per recipient, DATA, QUIT.
// No authentication, no extended greeting, no encryption. Failures are English texts, but for
// the one that names the refused recipients and those of a connection that broke or went silent,
// which name the server, the step and why.
#include <string>

#include "messaging/MailMessage.h"

namespace kalvo {

constexpr int kSmtpDefaultPort = 25;
// Every connect, send and wait for a reply ends after this; a silent server must not hold the
// program for ever.
constexpr int kSmtpDefaultTimeoutSeconds = 60;
// The QUIT after a failed step waits at most this long.
constexpr int kSmtpQuitAfterFailureSeconds = 5;

class CSMTP {
 public:
  explicit CSMTP(std::string serverName, int port = kSmtpDefaultPort);
  virtual ~CSMTP();
  CSMTP(const CSMTP&) = delete;
  CSMTP& operator=(const CSMTP&) = delete;

  [[nodiscard]] int Connect();
  [[nodiscard]] int Send(CMailMessage& message);
  // 1 when not connected or when QUIT was answered with 221; the socket is closed either way.
  int Disconnect();
  const std::string& GetErrorText() const { return m_errorText; }
  // The server's own words when it refused a step ("530 Must issue a STARTTLS command first"),
  // printable and bounded; empty when it said nothing or the connection failed.
  const std::string& GetServerReply() const { return m_serverReply; }
  void SetTimeout(int seconds) { m_timeoutSeconds = seconds; }

  // The built body as it goes after DATA: CRLF line ends only, every line that begins with "."
  // gets a second one.
  std::string EscapeBodyDots(const CMailMessage& message) const;

 protected:
  virtual int PrepareMessageText(CMailMessage& message);
  virtual int Transmit(CMailMessage& message);
  // 1 when the reply's code is the one expected at index of the reply table.
  [[nodiscard]] int ReadReply(int index);

 private:
  void SendText(const std::string& utf8);
  // A command whose answer is awaited next; step names it in a failure's text.
  void SendCommand(const std::string& step, const std::string& utf8);
  // The text of a wait for a reply that brought none: received is what the last read gave.
  std::string BrokenText(long received) const;
  void CloseSocket(bool abortive);
  int Fail();  // marks the dialogue as failed; returns 0

  std::string m_errorText = "OK";
  std::string m_serverReply;
  int m_port;
  std::string m_serverName;
  int m_socket = -1;
  int m_connected = 0;
  std::string m_replyBuffer;  // bytes received but not yet taken as a reply
  int m_timeoutSeconds = kSmtpDefaultTimeoutSeconds;
  int m_failed = 0;        // a step failed since the connection was made
  int m_socketBroken = 0;  // the last wait for a reply ended without one
  std::string m_step;      // the command whose reply is awaited; empty for the greeting
};

}  // namespace kalvo
