#pragma once
// Whether a connected peer reads what the server sends it. A check message follows the data,
// and the peer's answer proves it has read everything sent before it. The time a peer has runs
// from the oldest send not proved read, whatever the buffers between the two hold: the kernel
// takes a little traffic for a peer that never reads. Not thread-safe: its owner locks.
#include <chrono>
#include <optional>

namespace kalvo {

class ReadCheck {
 public:
  using Clock = std::chrono::steady_clock;
  // Something went to the peer now; the serial of a check to send after it, 0 none.
  int Sent(Clock::time_point now);
  // The peer answered the check; the serial of the next check to send, 0 none. An answer to a
  // check that is not waiting changes nothing.
  int Answered(int serial);
  // The oldest send not proved read; none when the peer has read everything.
  std::optional<Clock::time_point> Oldest() const { return m_oldest; }
  void Reset() { *this = ReadCheck(); }

 private:
  int Next();
  int m_serial = 0;
  int m_waiting = 0;  // the check sent and not yet answered, 0 none
  std::optional<Clock::time_point> m_oldest;
  std::optional<Clock::time_point> m_after;  // the first send after the waiting check
};

}  // namespace kalvo
