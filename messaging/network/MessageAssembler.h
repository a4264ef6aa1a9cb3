#pragma once
// Messages of the multi-user link end with a NUL byte. A TCP read may hold part of one, or
// several: the pieces are joined until the NUL, and a message is never longer than the sender's
// buffer, so one without its NUL in that space is dropped up to the next NUL.
#include <cstddef>
#include <functional>
#include <string>

namespace kalvo {

class MessageAssembler {
 public:
  // Bytes of one message with its NUL (the protocol's send buffer).
  static constexpr size_t kMaxMessage = 456;
  using Sink = std::function<void(std::string message)>;

  // Hands out every message the bytes complete, without its NUL and the sender's line end; a
  // NUL with nothing before it carries no message.
  void Feed(const unsigned char* bytes, size_t length, const Sink& sink);
  // A datagram is whole: its messages up to each NUL, and what follows the last NUL.
  static void SplitDatagram(const unsigned char* bytes, size_t length, const Sink& sink);
  size_t Pending() const { return m_pending.size(); }

 private:
  std::string m_pending;
  bool m_discarding = false;
};

// "text\r\n" -> "text": the line end every sender appends.
std::string WithoutLineEnd(std::string message);

}  // namespace kalvo
