// The read check of one server connection: which sends the peer has proved to have read.
#include "messaging/network/ReadCheck.h"

#include "messaging/network/NetMessages.h"

namespace kalvo {

int ReadCheck::Next() {
  m_serial = m_serial >= kNetNumberLimit ? 1 : m_serial + 1;
  m_waiting = m_serial;
  return m_serial;
}

int ReadCheck::Sent(Clock::time_point now) {
  if (!m_oldest) m_oldest = now;
  if (m_waiting == 0) return Next();
  if (!m_after) m_after = now;
  return 0;
}

int ReadCheck::Answered(int serial) {
  if (m_waiting == 0 || serial != m_waiting) return 0;
  m_waiting = 0;
  m_oldest = m_after;
  m_after.reset();
  // What went out after the check is proved by the next one.
  return m_oldest ? Next() : 0;
}

}  // namespace kalvo
