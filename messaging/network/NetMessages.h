#pragma once
// The texts of the multi-user protocol: tab-separated fields, the kind in field 0, sent with a
// line end and a NUL. Texts here are UTF-8; the link converts at the socket.
#include <string>
#include <vector>

namespace kalvo {

enum class NetMessageKind {
  Login = 1,
  Logout = 2,
  LoginAnswer = 3,
  DocumentStatus = 4,
  DocumentText = 5,
  DocumentsDeleted = 6,
  LockChange = 7,
  // The server asks a client to show it has read what came before; the client sends it back.
  ReadCheck = 8,
  TextMessage = 9,
  ClientList = 10,
  // The server's challenge to a new connection, which the login answers with its proof.
  Challenge = 11,
};

constexpr long NetEventLogCode = 11111111;
constexpr long NetMessageLogCode = 22222222;
// Header, text, line end and NUL must fit.
constexpr size_t kNetSendBufferSize = 456;

// The fields a kind needs before a handler acts on it: on the server, on a client (0: not
// handled there).
struct NetKindFields {
  NetMessageKind kind;
  int server;
  int client;
};
const std::vector<NetKindFields>& NetMessageKinds();
int FieldsNeeded(int kind, bool server);

// Field 0 as a kind: only a plain decimal number counts (a UDP sender prefix does not); -1.
int ReadKind(const std::string& field);
// Numbers from a peer are kept within this bound, so that the holder and slot arithmetic on
// them cannot overflow; no real document, ID or client number comes near it.
constexpr int kNetNumberLimit = 999999999;
// A number as a peer wrote it: leading number, the rest (a line end) ignored, held within
// kNetNumberLimit either way.
int ReadNetNumber(const std::string& field);
// A numeric field as the handlers read it (0 when missing).
int FieldNumber(const std::vector<std::string>& fields, size_t index);
// The holder id of a client number (2 to 11); -1 for any other number.
int ClientHolderOf(int clientNumber);
// A peer's text as it may reach the screen and the log: every control character but the tab
// (the field separator) and, where kept, the line feed (client list lines) becomes a blank.
std::string WithoutControlCharacters(const std::string& utf8, bool keepLineFeed);

struct Announced {
  std::string address, host;
  int serverFlag = 0;    // 1 when the sender is the server
  int clientNumber = 0;  // the sender's own client number (0 on the server)
};

std::string FormatLogin(const std::string& address, const std::string& host);
// The login with the proof of the office's key (OfficeKey.h).
std::string FormatLogin(const std::string& address, const std::string& host,
                        const std::string& proof);
std::string FormatChallenge(const std::string& challenge);
std::string FormatLogout(const std::string& address, const std::string& host, int clientNumber);
std::string FormatLoginAnswer(const std::string& address, const std::string& host, int slotPlusOne);
std::string FormatDocumentStatus(const Announced& from, int id, int type, const std::string& record);
std::string FormatDocumentText(const Announced& from, int id, const std::string& record);
std::string FormatDocumentsDeleted(const Announced& from, int id);
std::string FormatLockChange(const Announced& from, int lockDocument, int releaseDocument);
std::string FormatTextMessage(const std::string& address, const std::string& host, const std::string& text);
std::string FormatReadCheck(int serial);

// The client list as messages of whole lines that each fit into room bytes (Windows-1252).
std::vector<std::string> PackClientList(const std::vector<std::string>& lines, size_t room);
// A text longer than room bytes (Windows-1252): a text message is cut, any other message loses
// the fields that do not fit whole.
std::string CutToRoom(const std::string& cp1252, size_t room);

}  // namespace kalvo
