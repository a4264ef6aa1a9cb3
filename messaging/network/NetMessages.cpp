/*
 * Builds the tab-separated texts the multi-user link sends and reads back the numbers in those it
 * receives. A handler splits a message, takes its kind from field 0, checks the field count
 * against the kind table and only then reads fields by index, so the order in which a text is
 * joined here must match those indexes. Apart from the constant kind table nothing is shared, so
 * the receive threads can call in without a lock.
 */
#include "messaging/network/NetMessages.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Cp1252.h"

namespace kalvo {
namespace {

// The first field must not be empty, or the tab after it is lost and all indexes shift by one.
// Later empty fields keep their tab.
std::string Join(std::initializer_list<std::string> fields) {
  std::string text;
  for (const std::string& f : fields) {
    if (!text.empty()) text += '\t';
    text += f;
  }
  return text;
}

std::string N(int n) { return std::to_string(n); }

// Five fields passed on as one string, so whatever a caller appends starts at index 5.
std::string Head(NetMessageKind kind, const Announced& a) {
  return Join({N(int(kind)), a.address, a.host, N(a.serverFlag), N(a.clientNumber)});
}

}  // namespace

// The counts include field 0: a lock change needs 7, five of head and two documents. Read checks
// and challenges have no entry because the handlers take them before they ask for a count.
const std::vector<NetKindFields>& NetMessageKinds() {
  static const std::vector<NetKindFields> kinds = {
      {NetMessageKind::Login, 3, 0},          {NetMessageKind::Logout, 4, 0},
      {NetMessageKind::LoginAnswer, 0, 4},    {NetMessageKind::DocumentStatus, 7, 6},
      {NetMessageKind::DocumentText, 6, 6},   {NetMessageKind::DocumentsDeleted, 6, 6},
      {NetMessageKind::LockChange, 7, 7},     {NetMessageKind::TextMessage, 4, 4},
      {NetMessageKind::ClientList, 0, 4},
  };
  return kinds;
}

int FieldsNeeded(int kind, bool server) {
  for (const NetKindFields& k : NetMessageKinds())
    if (int(k.kind) == kind) return server ? k.server : k.client;
  return 0;
}

int ReadKind(const std::string& field) {
  size_t end = field.size();
  while (end > 0 && (field[end - 1] == '\r' || field[end - 1] == '\n' || field[end - 1] == ' ')) --end;
  // Six digits at most, so atoi cannot overflow.
  if (end == 0 || end > 6) return -1;
  for (size_t i = 0; i < end; ++i)
    if (field[i] < '0' || field[i] > '9') return -1;
  return std::atoi(field.substr(0, end).c_str());
}

int ReadNetNumber(const std::string& field) {
  // strtoll saturates instead of overflowing, and the clamp then makes the value fit an int:
  // "12\r\n" gives 12, text without a leading number 0.
  const long long n = std::strtoll(field.c_str(), nullptr, 10);
  return int(std::clamp<long long>(n, -kNetNumberLimit, kNetNumberLimit));
}

int FieldNumber(const std::vector<std::string>& fields, size_t index) {
  return index < fields.size() ? ReadNetNumber(fields[index]) : 0;
}

// Client numbers are the slot plus 2: 2 is slot 0, 11 is slot 9.
int ClientHolderOf(int clientNumber) { return clientNumber >= 2 && clientNumber <= 11 ? clientNumber - 2 : -1; }

std::string WithoutControlCharacters(const std::string& utf8, bool keepLineFeed) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Unsigned, since with a signed char the bytes of an umlaut would be negative and pass for
    // control characters.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\t' || (c == '\n' && keepLineFeed)) {
      out.push_back(char(c));
    } else if (c < 0x20 || c == 0x7F) {
      out.push_back(' ');
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      out.push_back(' ');  // U+0080 to U+009F: the undefined bytes of the code page
      ++i;
    } else {
      out.push_back(char(c));
    }
  }
  return out;
}

std::string FormatLogin(const std::string& address, const std::string& host) {
  return Join({N(int(NetMessageKind::Login)), address, host});
}

std::string FormatLogin(const std::string& address, const std::string& host,
                        const std::string& proof) {
  return Join({N(int(NetMessageKind::Login)), address, host, proof});
}

std::string FormatChallenge(const std::string& challenge) {
  return Join({N(int(NetMessageKind::Challenge)), challenge});
}

std::string FormatLogout(const std::string& address, const std::string& host, int clientNumber) {
  return Join({N(int(NetMessageKind::Logout)), address, host, N(clientNumber)});
}

// The client adds 1 to this number: slot 0 is sent as 1 and becomes client number 2.
std::string FormatLoginAnswer(const std::string& address, const std::string& host, int slotPlusOne) {
  return Join({N(int(NetMessageKind::LoginAnswer)), address, host, N(slotPlusOne)});
}

std::string FormatDocumentStatus(const Announced& from, int id, int type, const std::string& record) {
  return Join({Head(NetMessageKind::DocumentStatus, from), N(id), N(type), record});
}

std::string FormatDocumentText(const Announced& from, int id, const std::string& record) {
  return Join({Head(NetMessageKind::DocumentText, from), N(id), record});
}

std::string FormatDocumentsDeleted(const Announced& from, int id) {
  return Join({Head(NetMessageKind::DocumentsDeleted, from), N(id)});
}

std::string FormatLockChange(const Announced& from, int lockDocument, int releaseDocument) {
  return Join({Head(NetMessageKind::LockChange, from), N(lockDocument), N(releaseDocument)});
}

std::string FormatTextMessage(const std::string& address, const std::string& host, const std::string& text) {
  return Join({N(int(NetMessageKind::TextMessage)), address, host, text});
}

std::string FormatReadCheck(int serial) {
  return Join({N(int(NetMessageKind::ReadCheck)), N(serial)});
}

std::vector<std::string> PackClientList(const std::vector<std::string>& lines, size_t room) {
  std::vector<std::string> messages;
  std::string current;
  size_t bytes = 0;
  for (const std::string& line : lines) {
    // Counted in Windows-1252 because room is: an umlaut is two bytes here but one when sent.
    const size_t size = Cp1252Length(line) + 1;  // with its "\n"
    if (!current.empty() && bytes + size > room) {
      messages.push_back(current);
      current.clear();
      bytes = 0;
    }
    // A line that does not fit alone cannot be sent whole; its slot is left out.
    if (size > room) continue;
    current += line + "\n";
    bytes += size;
  }
  if (!current.empty()) messages.push_back(current);
  return messages;
}

std::string CutToRoom(const std::string& cp1252, size_t room) {
  if (cp1252.size() <= room) return cp1252;
  const size_t tab = cp1252.find('\t');
  if (tab != std::string::npos && ReadKind(cp1252.substr(0, tab)) == int(NetMessageKind::TextMessage))
    return cp1252.substr(0, room);
  // The last tab within room stays: "4\tab\tcdef" with room 7 becomes "4\tab\t". With room 0 the
  // subtraction would wrap and search the whole text.
  size_t cut = room > 0 ? cp1252.rfind('\t', room - 1) : std::string::npos;
  return cp1252.substr(0, cut == std::string::npos ? room : cut + 1);
}

}  // namespace kalvo
