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
    std::lock_guard<std::mutex> lock(tableMutex_);
    // Whatever the old server knew is gone with it: a lock kept here would be granted to
    // nobody there, and another workstation could take the same document.
    for (const LockMark& m : table_.AllLocks()) marks.emplace_back(m.document, std::to_string(m.document));
    table_.ownClientNumber = 0;
    table_.serverLock = -1;
    for (ClientSlot& s : table_.clientSlots) s.Clear();
  }
  ApplyMarks(false, std::move(marks));
  // Told once per break, however often the search for the server fails afterwards.
  if (!serverLost_.exchange(true)) Deliver(false, [](NetWindow& w) { w.ServerConnectionChanged(false); });
}

void MultiUserLink::StartReconnecting() {
  if (!IsClient() || UsesDatagrams() || reconnecting_.load()) return;
  if (reconnector_.joinable()) reconnector_.join();  // the search of an earlier break, ended
  reconnecting_ = true;
  {
    std::lock_guard<std::mutex> lock(reconnectMutex_);
    reconnectStop_ = false;
  }
  reconnector_ = std::thread([this] {
    ReconnectLoop();
    reconnecting_ = false;
  });
}

void MultiUserLink::StopReconnecting() {
  {
    std::lock_guard<std::mutex> lock(reconnectMutex_);
    reconnectStop_ = true;
  }
  reconnectCv_.notify_all();
  if (reconnector_.joinable()) reconnector_.join();
}

void MultiUserLink::ReconnectLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(reconnectMutex_);
      if (reconnectCv_.wait_for(lock, std::chrono::milliseconds(settings_.reconnectIntervalMs),
                                [this] { return reconnectStop_; }))
        return;
    }
    // Without a readable marker the server of the start is tried again.
    std::string line = settings_.locateServer ? settings_.locateServer() : std::string();
    if (line.empty()) line = identity_.ServerAddress;
    const std::string address = line.substr(0, line.find(' '));
    // Tried here, not on the window's thread: a computer that is gone takes seconds to say so.
    const int fd = CSocketComm::ConnectStream(address, settings_.port, identity_.OwnAddress);
    if (fd < 0) continue;
    {
      std::lock_guard<std::mutex> stop(reconnectMutex_);
      std::lock_guard<std::mutex> lock(poolMutex_);
      CSocketManager& s = Socket(0);
      s.SetSendLimits(settings_.sendQueueBytes, settings_.sendStallMs);
      if (reconnectStop_ || !s.Adopt(fd)) {
        CSocketComm::ShutdownConnection(fd);
        if (reconnectStop_) return;
        continue;
      }
      ForgetChallenge();
      if (!s.StartThread()) {
        s.Stop();
        continue;
      }
    }
    {
      std::lock_guard<std::mutex> lock(tableMutex_);
      const size_t blank = line.find(' ');
      table_.serverAddress = address;
      if (blank != std::string::npos) table_.serverHostName = line.substr(blank + 1);
    }
    QueueLogEntry(NetMessageLogCode, "Verbindung hergestellt mit dem Server: " + line + " an Port " + settings_.port);
    SendLogin();
    return;
  }
}

}  // namespace kalvo
