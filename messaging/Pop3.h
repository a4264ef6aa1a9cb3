#pragma once
// The POP3 side of the mail clients: a line reader over a socket (a ring buffer), the dialogue
// (greeting, CAPA, STLS where the server offers it, USER, PASS, STAT, QUIT) and the mailbox check
// the mail-job server runs every few seconds, called like a command-line tool. Every wait ends
// after the time-out.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

class TlsChannel;

constexpr int kPop3DefaultPort = 110;
constexpr int kPop3DefaultTimeoutSeconds = 60;
constexpr int kPop3BufferSize = 4096;
// What SocketBufferGetChar gives when nothing more can be read.
constexpr int kSocketBufferEnd = INT_MIN;

struct SocketLineBuffer {
  int socket = -1;
  int size = 0;
  std::vector<char> data;
  int count = 0;  // bytes buffered
  int readPos = 0;
  int writePos = 0;
  // Set after STLS: every byte then goes through it.
  std::shared_ptr<TlsChannel> tls;
};

// None when memory is short.
std::unique_ptr<SocketLineBuffer> SocketBufferCreate(int socket, int size);
// The socket, or -1 after closing it gracefully when close is set.
int SocketBufferFree(std::unique_ptr<SocketLineBuffer> buffer, bool close);
// Bytes received into the ring (0 or less: closed, failed or timed out).
int SocketBufferFill(SocketLineBuffer& buffer, int timeoutSeconds);
// The next byte (0 to 255) or kSocketBufferEnd.
int SocketBufferGetChar(SocketLineBuffer& buffer, int timeoutSeconds);
// The same without taking it.
int SocketBufferPeekChar(SocketLineBuffer& buffer, int timeoutSeconds);
// One line's bytes without its CRLF, at most maximum - 1 of them (the rest is the next line);
// a line ends at CRLF however many CRs stand before it (those stay in the line); false at the
// end or on failure.
bool SocketBufferReadLine(SocketLineBuffer& buffer, std::string& out, int maximum,
                          int timeoutSeconds);
// Sends text + CRLF (Windows-1252); the bytes sent, or -1 when not all went out.
long SocketBufferWriteLine(SocketLineBuffer& buffer, const std::string& text, int timeoutSeconds);

// 1 when the reply line begins with "+OK" (any case), else 0; out gets the line when given.
int Pop3ReadReply(SocketLineBuffer& buffer, std::string* out, int timeoutSeconds);
int Pop3Command(const std::string& text, SocketLineBuffer& buffer, int timeoutSeconds,
                std::string* out);
// A logged-on buffer, or none; why then gets a German reason when the secure channel the server
// offered could not be set up (the password is never sent in that case).
std::unique_ptr<SocketLineBuffer> Pop3Connect(const std::string& host, int timeoutSeconds,
                                              int port, const std::string& user,
                                              const std::string& password,
                                              std::string* why = nullptr);
int Pop3Stat(SocketLineBuffer& buffer, int& count, int& size, int timeoutSeconds);
// QUIT, one reply read (not checked), the buffer released and its socket closed.
void Pop3Quit(int timeoutSeconds, std::unique_ptr<SocketLineBuffer> buffer);

// What the check found: the waiting messages, or why it could not tell.
enum class Pop3Failure {
  None = 0,
  TooFewArguments = 1,
  SocketLibrary = 2,
  Logon = 3,  // connection or logon failed (said in logon, without the password)
  Stat = 4,
};
struct [[nodiscard]] Pop3CheckResult {
  int messages = 0;
  Pop3Failure failure = Pop3Failure::None;
  Outcome logon;  // for a logon failure: why, for the caller to show
  bool Failed() const { return failure != Pop3Failure::None; }
};

// ["getmail", host, user, password] and from the fifth word on "-p" port, "-t" seconds.
Pop3CheckResult Pop3CheckMailbox(const std::vector<std::string>& arguments);

// A listing is read up to this many messages; the others wait for a later one.
constexpr size_t kListedMessagesMaximum = 10000;

// A waiting message: its number in this session, an ID that stays with it across sessions
// (the server's UIDL; "Nr. n" from a server that keeps none) and its size as the server lists
// it (-1 when it lists none that can be read).
struct Pop3Message {
  int number = 1;
  std::string id;
  long long size = -1;
};
// Whether the ID is the stand-in number of a server without UIDL.
bool IsNumberedId(const std::string& id);
// The waiting messages in their order, as LIST names them (at most kListedMessagesMaximum);
// nullopt when the mailbox could not be asked or its listing cannot be believed.
std::optional<std::vector<Pop3Message>> Pop3ListMessages(const std::string& host, int port,
                                                         const std::string& user,
                                                         const std::string& password,
                                                         int timeoutSeconds);

// A message taken out of the mailbox without being fetched: its head (TOP, at most headMaximum
// bytes) is read when the server gives it, then it is deleted.
struct Pop3Refusal {
  bool reached = false;  // the mailbox was opened
  bool same = false;     // its number still named the message listed (by its UIDL)
  std::string head;      // the header lines as they travelled, empty when there is none
  bool deleted = false;  // the server confirmed the deletion at the session's end
};
Pop3Refusal Pop3DeleteUnread(const std::string& host, int port, const std::string& user,
                             const std::string& password, const Pop3Message& message,
                             size_t headMaximum, int timeoutSeconds);

}  // namespace kalvo
