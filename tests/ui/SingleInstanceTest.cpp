#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "platform/InstanceChannel.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// A kalvo process on the offscreen platform with its own instance channel and folder.
class KalvoProcess {
 public:
  KalvoProcess(const std::string& channel, const std::string& folder, QStringList args) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KALVO_INSTANCE_CHANNEL", QString::fromStdString(channel));
    env.insert("HOME", QString::fromStdString(folder));
    env.insert("KALVO_PROMPT_TRANSCRIPT", QString::fromStdString(folder + "prompts.txt"));
    p_.setProcessEnvironment(env);
    p_.setWorkingDirectory(QString::fromStdString(folder));
    p_.start(QString::fromStdString(kalvo::test::ProgramPath("kalvo")), args);
  }
  ~KalvoProcess() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(5000);
    }
  }
  QProcess& P() { return p_; }

 private:
  QProcess p_;
};

// Waits for the program to answer or end (a sanitizer build starts it in 10-20 s).
constexpr int kBoundMs = 40000;

// Bounded by time, not tries: a loaded machine or a sanitizer build starts the program slowly.
bool WaitForChannel(const std::string& channel) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
  while (std::chrono::steady_clock::now() < end) {
    if (SendInstanceRequest("PING", 200, channel)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

class SingleInstance : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // A data folder of its own, so the program never reaches for the user's home.
    kalvo::test::WriteMinimalDataFolder(Dir().Path());
  }
};

TEST_F(SingleInstance, SecondStartRaisesTheFirstAndEnds) {
  std::string channel = "kalvo-test-" + std::to_string(::getpid()) + "-a";
  KalvoProcess first(channel, Dir().Path(), {});
  ASSERT_TRUE(WaitForChannel(channel));

  KalvoProcess second(channel, Dir().Path(), {});
  ASSERT_TRUE(second.P().waitForFinished(kBoundMs)) << "the second start gives way";
  EXPECT_EQ(second.P().exitCode(), 0);

  auto reply = SendInstanceRequest("ACTIVATE", 1000, channel);
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, "OK 2") << "raised once by the second start, once by this request";

  // The exit command closes the first one.
  EXPECT_EQ(SendInstanceRequest("COMMAND 57665", 1000, channel).value_or(""), "OK");
  EXPECT_TRUE(first.P().waitForFinished(kBoundMs));
}

TEST_F(SingleInstance, ARequestThatIsNoCommandIsRefusedAndTheWindowStays) {
  std::string channel = "kalvo-test-" + std::to_string(::getpid()) + "-d";
  KalvoProcess p(channel, Dir().Path(), {});
  ASSERT_TRUE(WaitForChannel(channel));
  for (const char* request : {"COMMAND abc", "COMMAND 99999999999", "COMMAND 57665x", "HELLO"})
    EXPECT_EQ(SendInstanceRequest(request, kBoundMs, channel).value_or("<none>"), "ERR") << request;
  ASSERT_TRUE(p.P().waitForStarted(kBoundMs));
  // The answer to a later request shows the window outlived the refused ones.
  EXPECT_EQ(SendInstanceRequest("PING", kBoundMs, channel).value_or(""), "OK");
  EXPECT_EQ(p.P().state(), QProcess::Running) << "still there";
  EXPECT_EQ(SendInstanceRequest("COMMAND 57665", kBoundMs, channel).value_or(""), "OK");
  EXPECT_TRUE(p.P().waitForFinished(kBoundMs));
}

TEST_F(SingleInstance, OptionI1LetsBothRun) {
  std::string channel = "kalvo-test-" + std::to_string(::getpid()) + "-b";
  KalvoProcess first(channel, Dir().Path(), {});
  ASSERT_TRUE(WaitForChannel(channel));
  ASSERT_TRUE(first.P().waitForStarted(kBoundMs));
  KalvoProcess second(channel, Dir().Path(), {"-I1"});
  EXPECT_FALSE(second.P().waitForFinished(1500)) << "the second instance keeps running";
  EXPECT_EQ(second.P().state(), QProcess::Running);
  EXPECT_EQ(first.P().state(), QProcess::Running);
}

TEST_F(SingleInstance, UnknownOptionEndsAtOnce) {
  std::string channel = "kalvo-test-" + std::to_string(::getpid()) + "-c";
  KalvoProcess p(channel, Dir().Path(), {"-Y"});
  ASSERT_TRUE(p.P().waitForFinished(kBoundMs));
  // A caller's script learns that the run did nothing, and why.
  EXPECT_EQ(p.P().exitCode(), 2);
  EXPECT_TRUE(p.P().readAllStandardError().contains("-Y"));
  EXPECT_FALSE(SendInstanceRequest("PING", 200, channel));
}
