// A client whose connection to the server breaks (the server ended, restarted, or dropped it):
// it holds no number and no lock meanwhile, and connects and logs in again once a server is
// there, wherever kalvo.NET says it is now.
#include <sys/socket.h>

#include "core/log/LogQueue.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {

void MultiUserLink::LoseServer() {
  Marks marks;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    // Whatever the old server knew is gone with it: a lock kept here would be granted to
    // nobody there, and another workstation could take the same document.
    for (const LockMark& m : m_table.AllLocks())
      marks.emplace_back(m.document, std::to_string(m.document));
    m_table.ownClientNumber = 0;
    m_table.serverLock = -1;
    for (ClientSlot& s : m_table.clientSlots) s.Clear();
  }
  ApplyMarks(false, std::move(marks));
  // Told once per break, however often the search for the server fails afterwards.
  if (!m_serverLost.exchange(true))
    Deliver(false, [](NetWindow& w) { w.ServerConnectionChanged(false); });
}

void MultiUserLink::StartReconnecting() {
  if (!IsClient() || UsesDatagrams() || m_reconnecting.load()) return;
  if (m_reconnector.joinable()) m_reconnector.join();  // the search of an earlier break, ended
  m_reconnecting = true;
  {
    std::lock_guard<std::mutex> lock(m_reconnectMutex);
    m_reconnectStop = false;
  }
  m_reconnector = std::thread([this] {
    ReconnectLoop();
    m_reconnecting = false;
  });
}

void MultiUserLink::StopReconnecting() {
  {
    std::lock_guard<std::mutex> lock(m_reconnectMutex);
    m_reconnectStop = true;
  }
  m_reconnectCv.notify_all();
  if (m_reconnector.joinable()) m_reconnector.join();
}

void MultiUserLink::ReconnectLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_reconnectMutex);
      if (m_reconnectCv.wait_for(lock, std::chrono::milliseconds(m_settings.reconnectIntervalMs),
                                 [this] { return m_reconnectStop; }))
        return;
    }
    // Without a readable marker the server of the start is tried again.
    std::string line = m_settings.locateServer ? m_settings.locateServer() : std::string();
    if (line.empty()) line = m_identity.serverAddress;
    const std::string address = line.substr(0, line.find(' '));
    // Tried here, not on the window's thread: a computer that is gone takes seconds to say so.
    const int fd = CSocketComm::ConnectStream(address, m_settings.port, m_identity.ownAddress);
    if (fd < 0) continue;
    {
      std::lock_guard<std::mutex> stop(m_reconnectMutex);
      std::lock_guard<std::mutex> lock(m_poolMutex);
      CSocketManager& s = Socket(0);
      s.SetSendLimits(m_settings.sendQueueBytes, m_settings.sendStallMs);
      if (m_reconnectStop || !s.Adopt(fd)) {
        CSocketComm::ShutdownConnection(fd);
        if (m_reconnectStop) return;
        continue;
      }
      ForgetChallenge();
      if (!s.StartThread()) {
        s.Stop();
        continue;
      }
    }
    {
      std::lock_guard<std::mutex> lock(m_tableMutex);
      const size_t blank = line.find(' ');
      m_table.serverAddress = address;
      if (blank != std::string::npos) m_table.serverHostName = line.substr(blank + 1);
    }
    QueueLogEntry(NetMessageLogCode,
                  "Verbindung hergestellt mit dem Server: " + line + " an Port " + m_settings.port);
    SendLogin();
    return;
  }
}

}  // namespace kalvo
