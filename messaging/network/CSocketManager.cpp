/*
 * Turns the bytes the receive thread delivers into UTF-8 texts and passes them to the owner, along
 * with events and accepted connections. Datagrams are split one by one, while stream reads go
 * through m_assembler, since a message may span several reads. Without an owner, texts and events
 * are dropped.
 */
#include "messaging/network/CSocketManager.h"

#include <cstdio>

#include "platform/Cp1252.h"

namespace kalvo {

CSocketManager::CSocketManager(SocketOwner* owner, int index) : m_owner(owner), m_index(index) {}

CSocketManager::~CSocketManager() { Stop(); }

const char* CSocketManager::EventText(int code) {
  static const char* const kTexts[] = {"Verbindung hergestellt\r\n", "Verbindung fehlerhaft\r\n",
                                       "Verbindung beendet\r\n",
                                       "Meldung mit einer Länge von 0 Zeichen\r\n"};
  return code >= 0 && code < 4 ? kTexts[code] : "";
}

void CSocketManager::OnDataReceived(const unsigned char* bytes, size_t length) {
  if (UsesAddressHeader()) {
    if (length < SocketAddress::kSize) return;
    const SocketAddress sender = SocketAddress::FromBytes(bytes);
    if (IsServer()) {
      // The datagram server passes every datagram on to everybody it has heard from.
      std::string copy(reinterpret_cast<const char*>(bytes), length);
      // The sender's address gives way to the broadcast address, so Send goes to all known peers,
      // the sender included. Limit 0 keeps the receive thread from waiting.
      auto broadcast = SocketAddress::Broadcast().Bytes();
      copy.replace(0, SocketAddress::kSize, reinterpret_cast<const char*>(broadcast.data()), broadcast.size());
      // A datagram not passed on is lost as any datagram may be: the peers' read checks cope.
      static_cast<void>(Send(reinterpret_cast<const unsigned char*>(copy.data()), copy.size(), 0));
    }
    MessageAssembler::SplitDatagram(bytes + SocketAddress::kSize, length - SocketAddress::kSize,
                                    [&](std::string m) { HandleText(m, sender); });
    return;
  }
  // Without a header the sender is not known here, and HandleText puts a prefix only before a
  // nonzero address.
  const SocketAddress none;
  if (IsDatagram()) {
    MessageAssembler::SplitDatagram(bytes, length, [&](std::string m) { HandleText(m, none); });
  } else {
    m_assembler.Feed(bytes, length, [&](std::string m) { HandleText(m, none); });
  }
}

void CSocketManager::HandleText(const std::string& bytes, const SocketAddress& sender) {
  std::string text = Cp1252ToUtf8(bytes);
  if (!sender.IsZero()) {
    // In host byte order the first number of the address is the top byte, so the shifts print it
    // from left to right.
    const uint32_t a = sender.HostOrderAddress();
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%u.%u.%u.%u (%d)>", a >> 24, (a >> 16) & 255, (a >> 8) & 255,
                  a & 255, sender.Port());
    text = prefix + text;
  }
  if (m_owner) m_owner->HandleText(*this, text);
}

void CSocketManager::OnEvent(int code) {
  if (m_owner) m_owner->OnSocketEvent(*this, code);
}

// Without an owner the result is false, and this object itself becomes the connection.
bool CSocketManager::OnAccepted(int connection) {
  return m_owner && m_owner->OnAccepted(*this, connection);
}

}  // namespace kalvo
