/*
 * Speaks POP3 over a socket, plain or through TLS. Received bytes land in a ring buffer,
 * SocketBufferReadLine cuts lines from it, and Pop3Command pairs one sent line with one status
 * line. Pop3Connect turns a host and logon into a ready buffer, on which the mailbox check, the
 * listing and the deletion run their own commands. Each of those three opens its own session
 * between SockInit and SockCleanup, so message numbers from one need not hold in the next.
 */
#include "messaging/Pop3.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <new>

#include "messaging/MailSocket.h"
#include "messaging/TlsChannel.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

// Passed as the maximum to SocketBufferReadLine, which keeps one less: a line is cut after 2046
// bytes.
constexpr int kReplyMaximum = 2047;

// Only the first three bytes count, so any text may follow them; the size check keeps line[2] in
// range.
bool IsOk(const std::string& line) {
  if (line.size() < 3) return false;
  return line[0] == '+' && std::toupper(static_cast<unsigned char>(line[1])) == 'O' &&
         std::toupper(static_cast<unsigned char>(line[2])) == 'K';
}

// The digits after position from; false when none stands there at all.
bool NextNumber(const std::string& line, size_t& from, int& value) {
  size_t start = line.find_first_of("0123456789", from);
  if (start == std::string::npos) return false;
  size_t end = line.find_first_not_of("0123456789", start);
  if (end == std::string::npos) end = line.size();
  value = 0;
  // A digit run too long for int leaves value at the 0 set above, and the call still returns true.
  // Callers that need a real number must check its range.
  std::from_chars(line.data() + start, line.data() + end, value);
  from = end;
  return true;
}

// The value word of an option; false when it is another option.
bool OptionValue(const std::string& word, int& value) {
  // This also turns away negative numbers. On false the value is untouched, so the caller's
  // default stays; "12x" is taken as 12, since only the leading digits are read.
  if (!word.empty() && word[0] == '-') return false;
  int v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc()) return false;
  value = v;
  return true;
}

std::string LogonMessage(const std::string& user, const std::string& host, int port) {
  return "cannot login \"" + user + "\" to \"" + host + "\" on port " + std::to_string(port) + "\n";
}

// Bounds the reading when a server keeps sending lines without the closing ".".
constexpr int kCapabilityLinesMaximum = 200;

// Whether the server lists STLS among its capabilities; a server that does not know CAPA offers
// nothing, and the dialogue goes on in plain text as before.
bool OffersStartTls(SocketLineBuffer& b, int timeoutSeconds) {
  if (!Pop3Command("CAPA", b, timeoutSeconds, nullptr)) return false;
  bool offered = false;
  std::string line;
  for (int i = 0; i < kCapabilityLinesMaximum; ++i) {
    if (!SocketBufferReadLine(b, line, kReplyMaximum, timeoutSeconds)) return false;
    // The answer is given only here, with the listing read to its end, so that the next line in
    // the ring is the reply to the next command.
    if (line == ".") return offered;
    // Only the first word names the capability: "SASL PLAIN" is compared as "SASL". Without a
    // space, find gives npos and the whole line is the word.
    std::string word = line.substr(0, line.find(' '));
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (word == "STLS") offered = true;
  }
  return false;
}

}  // namespace

// The size must be positive because the ring positions are taken modulo it. When this returns null
// the socket still belongs to the caller, who has to close it.
std::unique_ptr<SocketLineBuffer> SocketBufferCreate(int socket, int size) {
  if (size <= 0) return nullptr;
  auto buffer = std::unique_ptr<SocketLineBuffer>(new (std::nothrow) SocketLineBuffer);
  if (!buffer) return nullptr;
  try {
    buffer->data.resize(size_t(size));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  buffer->socket = socket;
  buffer->size = size;
  return buffer;
}

// The buffer has no destructor that closes its socket, so letting it go without this call leaves
// the socket open. Without close the caller gets the open socket back and owns it.
int SocketBufferFree(std::unique_ptr<SocketLineBuffer> buffer, bool close) {
  if (!buffer) return -1;
  const int socket = buffer->socket;
  if (!close) return socket;
  // TLS is ended first, while the socket below it is still open.
  if (buffer->tls) buffer->tls->Shutdown();
  SockClose(socket, false);
  return -1;
}

// Makes one receive call for at most the free room. A full ring also gives 0, so a caller that
// takes 0 as the end must call only when there is room; the two readers below call it on an empty
// ring.
int SocketBufferFill(SocketLineBuffer& b, int timeoutSeconds) {
  const int room = b.size - b.count;
  if (room <= 0) return 0;
  std::vector<char> chunk(static_cast<size_t>(room));
  const long got = b.tls ? b.tls->Recv(chunk.data(), chunk.size(), timeoutSeconds)
                         : SockRecv(b.socket, chunk.data(), chunk.size(), 0, timeoutSeconds);
  if (got <= 0) return int(got);
  // The free room may wrap round the end, hence the separate chunk. With size 4096 and writePos
  // 4000, 200 bytes fill 4000 to 4095 and then 0 to 103, leaving writePos at 104.
  for (long i = 0; i < got; ++i) {
    b.data[size_t(b.writePos)] = chunk[size_t(i)];
    b.writePos = (b.writePos + 1) % b.size;
  }
  b.count += int(got);
  return int(got);
}

int SocketBufferGetChar(SocketLineBuffer& b, int timeoutSeconds) {
  if (b.count == 0 && SocketBufferFill(b, timeoutSeconds) <= 0) return kSocketBufferEnd;
  // Through unsigned char the byte 0xFF becomes 255 and not a negative number, so no byte can look
  // like kSocketBufferEnd.
  const unsigned char c = static_cast<unsigned char>(b.data[size_t(b.readPos)]);
  b.readPos = (b.readPos + 1) % b.size;
  --b.count;
  return c;
}

int SocketBufferPeekChar(SocketLineBuffer& b, int timeoutSeconds) {
  if (b.count == 0 && SocketBufferFill(b, timeoutSeconds) <= 0) return kSocketBufferEnd;
  return static_cast<unsigned char>(b.data[size_t(b.readPos)]);
}

bool SocketBufferReadLine(SocketLineBuffer& b, std::string& out, int maximum,
                          int timeoutSeconds) {
  // Collected aside so that out keeps its old content on failure; Pop3DeleteUnread relies on this
  // when it looks at the last line read. The bytes already taken are lost then.
  std::string line;
  while (int(line.size()) < maximum - 1) {
    const int c = SocketBufferGetChar(b, timeoutSeconds);
    if (c == kSocketBufferEnd) return false;
    if (c == '\r') {
      // Only the CR right before the LF is the line's end: one before it ("\r\r\n") is text,
      // and the next CR is looked at on its own.
      const int next = SocketBufferPeekChar(b, timeoutSeconds);
      // A CR that is the last byte received cannot be judged alone, so the peek may wait for more
      // data and fail.
      if (next == kSocketBufferEnd) return false;
      if (next == '\n') {
        SocketBufferGetChar(b, timeoutSeconds);
        break;
      }
    }
    line += char(c);
  }
  out = std::move(line);
  return true;
}

long SocketBufferWriteLine(SocketLineBuffer& b, const std::string& text, int timeoutSeconds) {
  const std::string bytes = Utf8ToCp1252(text) + "\r\n";
  const long sent = b.tls ? b.tls->SendAll(bytes.data(), bytes.size(), timeoutSeconds)
                          : SockSendAll(b.socket, bytes.data(), bytes.size(), 0, timeoutSeconds);
  // A partly sent command counts as failed, since the server would take the next text as its
  // continuation.
  return sent < long(bytes.size()) ? -1 : sent;
}

// 0 means a refusal or a failed read alike. After a refusal out holds the server's line; after a
// failed read it is untouched.
int Pop3ReadReply(SocketLineBuffer& b, std::string* out, int timeoutSeconds) {
  std::string line;
  if (!SocketBufferReadLine(b, line, kReplyMaximum, timeoutSeconds)) return 0;
  if (out) *out = Cp1252ToUtf8(line);
  return IsOk(line) ? 1 : 0;
}

// Reads the status line only. For a command with a listing behind it, such as LIST or TOP, the
// caller must read the lines that follow.
int Pop3Command(const std::string& text, SocketLineBuffer& b, int timeoutSeconds,
                std::string* out) {
  if (SocketBufferWriteLine(b, text, timeoutSeconds) < 0) return 0;
  return Pop3ReadReply(b, out, timeoutSeconds);
}

// The order is fixed: greeting, capabilities, TLS, then the logon, so that an offered TLS channel
// already carries user and password. Of the addresses found, the first one alone is tried.
std::unique_ptr<SocketLineBuffer> Pop3Connect(const std::string& host, int timeoutSeconds,
                                              int port, const std::string& user,
                                              const std::string& password, std::string* why) {
  const std::vector<SockAddress> addresses = SockResolve(host, port);
  if (addresses.empty()) return nullptr;
  const SockAddress& a = addresses.front();
  const int socket = SockCreate(a.family, SOCK_STREAM, 0);
  if (socket < 0) return nullptr;
  if (SockConnect(socket, reinterpret_cast<const sockaddr*>(&a.address), a.length,
                  timeoutSeconds) != 0) {
    SockClose(socket, false);
    return nullptr;
  }
  std::unique_ptr<SocketLineBuffer> buffer = SocketBufferCreate(socket, kPop3BufferSize);
  if (!buffer) {
    SockClose(socket, false);
    return nullptr;
  }
  // The server speaks first. Left unread, its greeting would be taken for the reply to CAPA.
  if (!Pop3ReadReply(*buffer, nullptr, timeoutSeconds)) {
    Pop3Quit(timeoutSeconds, std::move(buffer));
    return nullptr;
  }
  if (OffersStartTls(*buffer, timeoutSeconds)) {
    // Bytes that came before the handshake could be anyone's: a server that sends more than its
    // answer to STLS is not trusted with the password.
    std::string failure;
    if (!Pop3Command("STLS", *buffer, timeoutSeconds, nullptr) || buffer->count != 0) {
      failure = "Der Mailserver \"" + host + "\" hat die verschlüsselte Verbindung angeboten, "
                "aber nicht aufgebaut.";
    } else if (auto tls = TlsChannel::Start(buffer->socket, host, timeoutSeconds, failure)) {
      // From here on the fill and write functions go through TLS, as both test this pointer.
      buffer->tls = std::move(tls);
    }
    // A refused STLS, early bytes and a failed handshake all end here, before USER is sent. The
    // session is dropped without a QUIT.
    if (!buffer->tls) {
      if (why) *why = failure;
      SockClose(buffer->socket, true);
      return nullptr;
    }
  }
  if (!Pop3Command("USER " + user, *buffer, timeoutSeconds, nullptr) ||
      !Pop3Command("PASS " + password, *buffer, timeoutSeconds, nullptr)) {
    Pop3Quit(timeoutSeconds, std::move(buffer));
    return nullptr;
  }
  return buffer;
}

// From "+OK 3 1200" the first search gives count 3 and moves at behind the 3, and the second gives
// size 1200. When only the size is missing, count has already been changed although 0 is returned.
int Pop3Stat(SocketLineBuffer& b, int& count, int& size, int timeoutSeconds) {
  std::string reply;
  if (!Pop3Command("STAT", b, timeoutSeconds, &reply)) return 0;
  size_t at = 0;
  if (!NextNumber(reply, at, count)) return 0;
  if (!NextNumber(reply, at, size)) return 0;
  return 1;
}

void Pop3Quit(int timeoutSeconds, std::unique_ptr<SocketLineBuffer> buffer) {
  if (!buffer) return;
  Pop3Command("QUIT", *buffer, timeoutSeconds, nullptr);
  SocketBufferFree(std::move(buffer), true);
}

Pop3CheckResult Pop3CheckMailbox(const std::vector<std::string>& args) {
  Pop3CheckResult result;
  if (args.size() < 4) {
    result.failure = Pop3Failure::TooFewArguments;
    return result;
  }
  int port = kPop3DefaultPort;
  int timeout = kPop3DefaultTimeoutSeconds;
  // Stops one word early so that args[i + 1] exists. With "-p", "1100", "-t" from the fifth word
  // on, the port becomes 1100 and the lone "-t" is passed over, leaving the default time-out.
  for (size_t i = 4; i + 1 < args.size(); ++i) {
    if (args[i].empty() || args[i][0] != '-') continue;
    if (args[i] == "-p") OptionValue(args[i + 1], port);
    if (args[i] == "-t") OptionValue(args[i + 1], timeout);
    ++i;  // the word after an option is its value, taken or not
  }
  // Once this succeeds, each return below calls SockCleanup itself, after the buffer has been
  // closed.
  if (!SockInit(nullptr, nullptr, nullptr)) {
    result.failure = Pop3Failure::SocketLibrary;
    return result;
  }
  const std::string& host = args[1];
  const std::string& user = args[2];
  std::string why;
  std::unique_ptr<SocketLineBuffer> buffer = Pop3Connect(host, timeout, port, user, args[3], &why);
  if (!buffer) {
    // LogonMessage ends in a line break, so the reason from Pop3Connect, if there is one, stands
    // on its own line.
    result.logon = Outcome::Failed(FailureKind::Unreachable, LogonMessage(user, host, port) + why);
    SockCleanup();
    result.failure = Pop3Failure::Logon;
    return result;
  }
  int count = 0, size = 0;
  if (!Pop3Stat(*buffer, count, size, timeout)) {
    Pop3Quit(timeout, std::move(buffer));
    SockCleanup();
    result.failure = Pop3Failure::Stat;
    return result;
  }
  Pop3Quit(timeout, std::move(buffer));
  SockCleanup();
  result.messages = count;
  return result;
}

namespace {

// "n rest" lines of a LIST or UIDL listing up to its ".": each message by its number (1 to
// count, each once), at most kListedMessagesMaximum of them; false when the listing cannot be
// read or names a message that is none or twice. The count is the server's word: a bound to
// check, never a size to make room for.
bool ReadListing(SocketLineBuffer& b, const std::string& command, int count,
                 std::map<int, std::string>& entries, int timeoutSeconds) {
  entries.clear();
  if (!Pop3Command(command, b, timeoutSeconds, nullptr)) return false;
  std::string line;
  while (entries.size() < kListedMessagesMaximum) {
    if (!SocketBufferReadLine(b, line, kReplyMaximum, timeoutSeconds)) return false;
    if (line == ".") return true;
    size_t at = 0;
    int number = 0;
    // An overlong number arrives as 0 from NextNumber and is refused here as well.
    if (!NextNumber(line, at, number) || number < 1 || number > count) return false;
    // For "2 1200" the number is 2, at is 1, and the text from position 2, "1200", is stored. A
    // line with nothing after its number spoils the whole listing, as does a second line for
    // message 2, because emplace then inserts nothing.
    const size_t start = line.find_first_not_of(' ', at);
    if (start == std::string::npos || !entries.emplace(number, line.substr(start)).second)
      return false;
  }
  // The rest of a longer listing waits for a later round.
  return true;
}

// Reads the leading digits and ignores what follows them. No digits, a negative number or one too
// large for long long gives -1.
long long ListedSize(const std::string& text) {
  long long size = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  return ec == std::errc() && size >= 0 ? size : -1;
}

// Sends QUIT and closes the socket on whichever path a function leaves. Moving buffer out switches
// that off; timeout must be set after construction, or the QUIT waits by the default.
struct Session {
  explicit Session(std::unique_ptr<SocketLineBuffer> b) : buffer(std::move(b)) {}
  ~Session() {
    if (buffer) Pop3Quit(timeout, std::move(buffer));
  }
  std::unique_ptr<SocketLineBuffer> buffer;
  int timeout = kPop3DefaultTimeoutSeconds;
};

}  // namespace

std::optional<std::vector<Pop3Message>> Pop3ListMessages(const std::string& host, int port,
                                                         const std::string& user,
                                                         const std::string& password,
                                                         int timeoutSeconds) {
  if (!SockInit(nullptr, nullptr, nullptr)) return std::nullopt;
  // Declared before the buffer and the session, so it is destroyed after them: the QUIT still goes
  // out while the socket library is up.
  struct Cleanup {
    ~Cleanup() { SockCleanup(); }
  } cleanup;
  std::unique_ptr<SocketLineBuffer> buffer =
      Pop3Connect(host, timeoutSeconds, port, user, password);
  if (!buffer) return std::nullopt;
  Session session(std::move(buffer));
  session.timeout = timeoutSeconds;
  SocketLineBuffer& b = *session.buffer;
  int count = 0, size = 0;
  if (!Pop3Stat(b, count, size, timeoutSeconds)) return std::nullopt;
  std::vector<Pop3Message> messages;
  // An empty mailbox is an empty list, which callers can tell from the nullopt of a failure.
  if (count <= 0) return messages;
  std::map<int, std::string> sizes, ids;
  if (!ReadListing(b, "LIST", count, sizes, timeoutSeconds)) return std::nullopt;
  // Without an ID for each listed message the number stands in (valid for this run only).
  const bool unique = ReadListing(b, "UIDL", count, ids, timeoutSeconds) &&
                      std::all_of(sizes.begin(), sizes.end(),
                                  [&](const auto& entry) { return ids.count(entry.first) != 0; });
  for (const auto& [number, octets] : sizes)
    messages.push_back({number, unique ? ids[number] : "Nr. " + std::to_string(number),
                        ListedSize(octets)});
  return messages;
}

// The result is filled step by step, so an early return shows how far it came: each later field
// keeps its false or empty default. Returns before the final QUIT leave the closing to the
// session.
Pop3Refusal Pop3DeleteUnread(const std::string& host, int port, const std::string& user,
                             const std::string& password, const Pop3Message& message,
                             size_t headMaximum, int timeoutSeconds) {
  Pop3Refusal result;
  if (!SockInit(nullptr, nullptr, nullptr)) return result;
  struct Cleanup {
    ~Cleanup() { SockCleanup(); }
  } cleanup;
  std::unique_ptr<SocketLineBuffer> buffer =
      Pop3Connect(host, timeoutSeconds, port, user, password);
  if (!buffer) return result;
  Session session(std::move(buffer));
  session.timeout = timeoutSeconds;
  SocketLineBuffer& b = *session.buffer;
  result.reached = true;
  const std::string number = std::to_string(message.number);
  // The number must still name the mail the listing gave it to.
  if (!IsNumberedId(message.id)) {
    std::string reply;
    if (!Pop3Command("UIDL " + number, b, timeoutSeconds, &reply)) return result;
    size_t at = 0;
    int listed = 0;
    // For "+OK 2 abc" listed is 2, at is 5 and the ID starts at 6, giving "abc". Without a number
    // listed stays 0 and start is npos, so the test below fails.
    const size_t start = NextNumber(reply, at, listed) ? reply.find_first_not_of(' ', at)
                                                       : std::string::npos;
    if (listed != message.number || start == std::string::npos ||
        reply.substr(start) != message.id)
      return result;
  }
  result.same = true;
  // Asks for the header and no body lines. A server that refuses TOP does not stop the deletion;
  // the head just stays empty.
  if (Pop3Command("TOP " + number + " 0", b, timeoutSeconds, nullptr)) {
    std::string line, head;
    // The size is tested before the next read, so at the limit line still holds a header line and
    // not ".", and the function returns before DELE with the mail kept. A failed read ends the
    // same way. The server doubles a leading dot, so "..x" is stored as ".x".
    while (head.size() < headMaximum &&
           SocketBufferReadLine(b, line, kReplyMaximum, timeoutSeconds) && line != ".")
      head += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
    // A head cut short leaves the rest of it in the way of the next reply.
    if (line != ".") return result;
    result.head = std::move(head);
  }
  if (!Pop3Command("DELE " + number, b, timeoutSeconds, nullptr)) return result;
  // The server deletes it only once the session ends well.
  std::unique_ptr<SocketLineBuffer> ending = std::move(session.buffer);
  // Pop3Quit would drop the reply that confirms the deletion, so QUIT is sent by hand. With the
  // buffer taken out of session, its destructor does not send a second one.
  result.deleted = Pop3Command("QUIT", *ending, timeoutSeconds, nullptr) == 1;
  SocketBufferFree(std::move(ending), true);
  return result;
}

bool IsNumberedId(const std::string& id) { return id.rfind("Nr. ", 0) == 0; }

}  // namespace kalvo
