// Which unattended runs talk to the print service: only those that print. The service is a port
// on 127.0.0.1 that counts every connection made to it and closes it at once.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "automationrun/UnattendedRunFixture.h"

using namespace kalvo;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

class CountingPrintService {
 public:
  CountingPrintService() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || ::listen(m_fd, 64) != 0)
      return;
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] {
      while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) Drain();
      }
    });
  }
  ~CountingPrintService() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
  }
  CountingPrintService(const CountingPrintService&) = delete;
  CountingPrintService& operator=(const CountingPrintService&) = delete;

  bool Listening() const { return m_port > 0; }
  QString Address() const { return QString("127.0.0.1:%1").arg(m_port); }
  // Connections so far, those still waiting to be taken included: a client's connect has
  // completed before it goes on, so a program that has ended has made all of its own.
  int Connections() {
    Drain();
    return m_count;
  }

 private:
  void Drain() {
    int client;
    while ((client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
      ++m_count;
      ::close(client);
    }
  }

  int m_fd = -1;
  int m_port = 0;
  std::atomic<int> m_count{0};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace

TEST_F(UnattendedRun, OnlyARunThatPrintsAsksThePrintService) {
  if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  const std::string letter = WriteFile(
      "brief.txt",
      {"BRIEF", "!!3", "", "", "", "", "", "Ihre Anfrage", "Sehr geehrte Damen,", "danke."});
  const std::string invoice = InvoiceTemplate();
  struct Case {
    const char* what;
    std::vector<std::string> words;
    bool prints;
  };
  // The first run seeds the data folder; -G always prints its document.
  const Case cases[] = {
      {"-E alone, on a new data folder", {"-I1", "-N", "-E"}, false},
      {"-E alone", {"-I1", "-N", "-E"}, false},
      {"a letter stored, not output", {"-I1", "-N", "-E", "-D" + letter}, false},
      {"an invoice stored and printed", {"-I1", "-N", "-E", "-G3;" + invoice}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingPrintService service;
    ASSERT_TRUE(service.Listening());
    // Without the test printers' folder the program prints through CUPS.
    ASSERT_TRUE(
        Run(c.words, 120000, {"KALVO_PRINTER_PDF_FOLDER=", "CUPS_SERVER=" + service.Address()}));
    if (c.prints) {
      EXPECT_GT(service.Connections(), 0) << Transcript();
      EXPECT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u) << Transcript();
    } else {
      EXPECT_EQ(service.Connections(), 0) << Transcript();
      EXPECT_EQ(exitCode, 0) << Transcript();
    }
  }
  EXPECT_EQ(StoredDocuments("DOCTYPE=8 AND AMERKUNG='Ihre Anfrage'").size(), 1u) << Transcript();
}
