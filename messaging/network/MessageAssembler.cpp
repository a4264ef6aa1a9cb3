/*
 * Cuts received bytes into messages at each NUL: Feed keeps an unfinished piece for the next call,
 * while SplitDatagram keeps nothing and lets the end of the datagram close its last message.
 */
#include "messaging/network/MessageAssembler.h"

namespace kalvo {

std::string WithoutLineEnd(std::string message) {
  if (message.size() >= 2 && message.compare(message.size() - 2, 2, "\r\n") == 0)
    message.resize(message.size() - 2);
  return message;
}

void MessageAssembler::Feed(const unsigned char* bytes, size_t length, const Sink& sink) {
  for (size_t i = 0; i < length; ++i) {
    const char c = char(bytes[i]);
    if (c == '\0') {
      if (!m_discarding && !m_pending.empty()) sink(WithoutLineEnd(std::move(m_pending)));
      m_pending.clear();
      m_discarding = false;
      continue;
    }
    if (m_discarding) continue;
    m_pending.push_back(c);
    // Pending text can grow to 455 bytes; the 456th drops it, and the flag swallows the rest until
    // a NUL.
    if (m_pending.size() >= kMaxMessage) {  // no room left for its NUL
      m_pending.clear();
      m_discarding = true;
    }
  }
}

void MessageAssembler::SplitDatagram(const unsigned char* bytes, size_t length, const Sink& sink) {
  size_t start = 0;
  for (size_t i = 0; i <= length; ++i) {
    if (i < length && bytes[i] != 0) continue;
    if (i > start)
      sink(WithoutLineEnd(std::string(reinterpret_cast<const char*>(bytes) + start, i - start)));
    start = i + 1;
  }
}

}  // namespace kalvo
