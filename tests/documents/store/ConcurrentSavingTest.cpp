// Several workstations saving at the same moment: every number is given once, and every item row
// hangs under the header it was saved with.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "documents/store/DocumentSaving.h"
#include "documents/store/StoreTestSupport.h"

namespace kalvo {
namespace {

using test::Engine;
using test::StoreTest;

constexpr int kProcesses = 4;
constexpr int kInvoicesEach = 50;
constexpr int kLinesEach = 3;

class ConcurrentSaving : public StoreTest {
 protected:
  // One workstation: its own process and connections, saving its invoices one after the other.
  [[noreturn]] void Workstation(int number, int gate) {
    char c;
    while (::read(gate, &c, 1) < 0 && errno == EINTR) {
    }
    int failures = 0;
    for (int i = 0; i < kInvoicesEach; ++i) {
      std::string tag = "W" + std::to_string(number) + "-" + std::to_string(i);
      if (SaveDocument(Header(0, tag), ItemTexts(tag, kLinesEach), Context()).id <= 0) ++failures;
    }
    std::ofstream out(Dir().File("messages" + std::to_string(number) + ".txt"));
    for (const auto& m : Messages()) out << m << "\n";
    out.close();
    // Under the lock no number meets another workstation's: one header INSERT per invoice, and
    // the new key comes from the connection itself, never from the highest key of the table.
    int inserts = 0, highestKey = 0;
    for (const auto& s : statements_) {
      if (s.rfind("INSERT INTO protadr", 0) == 0) ++inserts;
      if (s.find("MAX(ID)") != std::string::npos) ++highestKey;
    }
    std::ofstream(Dir().File("stats" + std::to_string(number) + ".txt")) << inserts << " " << highestKey;
    ::_exit(failures > 100 ? 100 : failures);
  }

  // Waits for a child, bounded; a child that hangs is killed and counts as failed.
  int Wait(pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_P(ConcurrentSaving, FourWorkstationsGetTwoHundredConsecutiveNumbers) {
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  std::fflush(nullptr);
  std::vector<pid_t> children;
  for (int w = 0; w < kProcesses; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(gate[1]);
      Workstation(w, gate[0]);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // all of them start now
  for (int w = 0; w < kProcesses; ++w) {
    EXPECT_EQ(Wait(children[w]), 0)
        << "workstation " << w << ": " << test::ReadBytes(Dir().File("messages" + std::to_string(w) + ".txt"));
  }

  for (int w = 0; w < kProcesses; ++w)
    EXPECT_EQ(test::ReadBytes(Dir().File("stats" + std::to_string(w) + ".txt")),
              std::to_string(kInvoicesEach) + " 0")
        << "workstation " << w << ": header INSERTs and key reads by MAX(ID)";

  auto numbers = Rows("SELECT DOCNR FROM protadr ORDER BY DOCNR");
  ASSERT_EQ(numbers.size(), size_t(kProcesses * kInvoicesEach));
  for (size_t i = 0; i < numbers.size(); ++i)
    ASSERT_EQ(numbers[i][0], std::to_string(202600000 + i)) << "position " << i;
  EXPECT_EQ(Count("protpr"), kProcesses * kInvoicesEach * kLinesEach);
  // Every item row under its own header: the rows of invoice "W1-7" carry "W1-7-1" and so on.
  EXPECT_EQ(One("SELECT COUNT(*) FROM protpr l JOIN protadr h ON l.ADRID = h.ID "
                "WHERE l.KURZBEZ LIKE h.NAME1 || '-%'"),
            std::to_string(kProcesses * kInvoicesEach * kLinesEach));
  EXPECT_EQ(One("SELECT COUNT(*) FROM protadr h WHERE (SELECT COUNT(*) FROM protpr l "
                "WHERE l.ADRID = h.ID) <> " + std::to_string(kLinesEach)),
            "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentSaving,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres), test::EngineName);

}  // namespace
}  // namespace kalvo
