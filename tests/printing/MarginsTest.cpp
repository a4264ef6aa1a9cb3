// The margins of the three print formats written into the profile under the configuration
// lock, with the backup and the reload.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "PrintingTestSupport.h"
#include "core/MessageList.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileLoading.h"
#include "printing/Margins.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Points the configuration lock into the test's own directory, so a saving dialog and the two lock
// helpers below contend for one and the same file.
class Margins : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    Paths().configLockPath = Dir().File("kalvo.GL");
  }
  // Writes the bytes unchanged and loads them at once, so the file and the loaded layout start out
  // equal. It can be called again within a test to put a removed profile back.
  std::string Profile(const std::string& bytes) {
    std::string path = Dir().File("standard.cfg");
    WriteBytes(path, bytes);
    EXPECT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
    return path;
  }
};

// Another workstation holding kalvo.GL: a child process that takes the lock and waits.
pid_t HoldLockElsewhere(const std::string& path) {
  // The child creates this marker only once it holds the lock, so its presence tells the parent
  // that the lock is in place.
  std::string ready = path + ".ready";
  pid_t child = ::fork();
  if (child == 0) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    // Zero initialisation leaves start and length at 0, which locks the whole file, and the
    // process id at 0, which open-file-description locks require.
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &fl) != 0) ::_exit(1);
    int r = ::open(ready.c_str(), O_WRONLY | O_CREAT, 0644);
    if (r >= 0) ::close(r);
    // The child never ends by itself and its lock lives as long as it does, so the caller has to
    // kill it and wait for it.
    for (;;) ::pause();
  }
  // Waits at most 200 times 25 ms, about five seconds, and then returns the child even if no
  // marker came.
  for (int i = 0; i < 200 && !std::filesystem::exists(ready); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  return child;
}

// Whether another process could take the lock now.
bool LockFreeForOthers(const std::string& path) {
  pid_t child = ::fork();
  if (child == 0) {
    // Opening the file anew gives the child its own open file description. A lock still held by
    // the parent therefore conflicts, although the child inherited the parent's descriptors.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    ::_exit(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0 ? 0 : 1);
  }
  // Starting at 1 makes a failed wait read as an abnormal end, so the answer is then false.
  int status = 1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(Margins, A4FormatIsWrittenAsLeftTopWidthHeightAndReloaded) {
  std::string path = Profile("FONT=Arial\r\nA4RECHNUNGSFORMAT=150,50,1750,2450,1,Times,9\r\n");
  // The values come in the order top, left, width, height, while the profile line puts left first:
  // 120, 200 is stored as 200,120.
  MarginValues v{120, 200, 1700, 2500};
  EXPECT_EQ(SaveMargins(MarginsKind::A4Documents, v, false, TellByMessageBox()).state,
            MarginsSave::Saved);
  EXPECT_EQ(ReadBytes(path), "FONT=Arial\r\nA4RECHNUNGSFORMAT=200,120,1700,2500,0,Arial,11\r\n");
  // The backup holds the profile as it was.
  EXPECT_EQ(ReadBytes(path + "x"),
            "FONT=Arial\r\nA4RECHNUNGSFORMAT=150,50,1750,2450,1,Times,9\r\n");
  const PrintElement& frame = Layout().a4Frame;
  EXPECT_EQ(frame.X, 200);
  EXPECT_EQ(frame.Y, 120);
  EXPECT_EQ(frame.width, 1700);
  EXPECT_EQ(frame.height, 2500);
  MarginValues back = CurrentMargins(MarginsKind::A4Documents);
  EXPECT_EQ(back.top, 120);
  EXPECT_EQ(back.left, 200);
  // Single-user operation takes no lock.
  EXPECT_FALSE(std::filesystem::exists(Paths().configLockPath));
}

TEST_F(Margins, LabelsKeepTheirStoredOrderAndLoseTheirFont) {
  std::string path = Profile("ADRETTIKETTFORMAT=100,200,900,500,1,Arial,12\r\n");
  MarginValues v = CurrentMargins(MarginsKind::AddressLabels);
  EXPECT_EQ(v.left, 100);  // "Abstand von Links" shows the first stored number
  EXPECT_EQ(v.top, 200);
  // Saving the values just read keeps the four numbers but sets the fifth to 0 and drops the font
  // name and size, where the A4 line gets Arial,11 instead.
  EXPECT_EQ(SaveMargins(MarginsKind::AddressLabels, v, false, TellByMessageBox()).state,
            MarginsSave::Saved);
  EXPECT_EQ(ReadBytes(path), "ADRETTIKETTFORMAT=100,200,900,500,0\r\n");
  EXPECT_EQ(CurrentMargins(MarginsKind::AddressLabels).left, 100);
}

TEST_F(Margins, A3FormatIsAddedWhenTheProfileLacksIt) {
  std::string path = Profile("FONT=Arial\r\n");
  EXPECT_EQ(
      SaveMargins(MarginsKind::A3Forms, {30, 40, 2800, 4000}, false, TellByMessageBox()).state,
      MarginsSave::Saved);
  EXPECT_EQ(ReadBytes(path), "A3RECHNUNGSFORMAT=40,30,2800,4000,0,Arial,11\r\nFONT=Arial\r\n");
  EXPECT_EQ(Layout().a3Frame.width, 2800);
}

TEST_F(Margins, EditTextsAreReadAsTheirLeadingNumber) {
  // Leading blanks are skipped and reading stops at the first character that is no digit, so
  // "12.5" gives 12; a text without a number gives 0.
  const std::pair<const char*, int> cases[] = {{"120", 120}, {" 75mm", 75}, {"abc", 0},
                                               {"", 0},      {"-5", -5},    {"12.5", 12}};
  for (const auto& [text, number] : cases) EXPECT_EQ(MarginNumber(text), number) << text;
}

TEST_F(Margins, LockedOrUnreadableProfileWritesNothing) {
  std::string path = Profile("FONT=Arial\r\n");
  pid_t holder = HoldLockElsewhere(Paths().configLockPath);
  // This must stop the test before the kill below: after a failed fork the id would be -1, which
  // addresses every process the user may signal.
  ASSERT_GT(holder, 0);
  const MarginsSaveResult locked =
      SaveMargins(MarginsKind::A4Documents, {1, 2, 3, 4}, true, TellByMessageBox());
  EXPECT_EQ(locked.state, MarginsSave::KeepOpen);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(ReadBytes(path), "FONT=Arial\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + "x"));

  // The lock is free by now, so this save gets as far as reading the profile and fails there, with
  // a different message.
  std::filesystem::remove(path);
  const MarginsSaveResult unreadable =
      SaveMargins(MarginsKind::A4Documents, {1, 2, 3, 4}, true, TellByMessageBox());
  EXPECT_EQ(unreadable.state, MarginsSave::KeepOpen);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(Messages().empty()) << "the dialog shows what the save tells";
  ASSERT_EQ(locked.told.size(), 1u);
  ASSERT_EQ(unreadable.told.size(), 1u);
  EXPECT_EQ(
      (std::vector<std::string>{locked.told[0].Message(), unreadable.told[0].Message()}),
      (std::vector<std::string>{"Derzeit ist die Konfigurationsdatei von einem Benutzer geöffnet. "
                                "Bitte versuchen Sie es später!",
                                "Die aktuelle Konfigurationsdatei kann nicht gelesen werden!"}));
  // With the lock free again and a profile to read, the save goes through and the lock is let go.
  Profile("FONT=Arial\r\n");
  EXPECT_EQ(SaveMargins(MarginsKind::A4Documents, {1, 2, 3, 4}, true, TellByMessageBox()).state,
            MarginsSave::Saved);
  EXPECT_TRUE(LockFreeForOthers(Paths().configLockPath));
}
