/*
 * Checks the steps that prepare a program update: judging the download address, building the two
 * words handed to kalvoupd, and emptying the update folder. The address functions work on text
 * alone and load nothing. The folder test works on real files in the test's directory, and its
 * passes build on what the one before left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "messaging/UpdateStart.h"
#include "support/TestSupport.h"

using namespace kalvo;
namespace fs = std::filesystem;

class UpdateStart : public kalvo::test::KalvoTest {};

// An empty problem text means accepted; a refusal must quote the address, even an empty one. The
// scheme is matched without regard to case.
TEST_F(UpdateStart, OnlyWebAddressesWithoutBlanksAreHandedOn) {
  struct Case {
    std::string address;
    bool accepted;
  } cases[] = {
      {"http://www.kalvento.at/update/KALVO.ZIP", true},
      {"https://dl.kalvento.eu/KALVO.ZIP", true},
      {"HTTPS://dl.kalvento.eu/KALVO.ZIP", true},
      {"ftp://ftp.kalvento.at/KALVO.ZIP", false},
      {"file:///tmp/kalvento/KALVO.ZIP", false},
      {"http://www.kalvento.at/neue version/KALVO.ZIP", false},  // kalvoupd splits at the blank
      {"kalvento.at/KALVO.ZIP", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string problem = UpdateAddressProblem(c.address);
    EXPECT_EQ(problem.empty(), c.accepted) << c.address;
    if (!c.accepted) EXPECT_NE(problem.find("'" + c.address + "'"), std::string::npos);
  }
}

TEST_F(UpdateStart, TheTwoWordsOfKalvoupd) {
  std::string archive =
      UpdateArchiveAddress("http://www.kalvento.at/update/KALVO.ZIP", 20240301, 93005, 1920, 1080);
  // The time 93005 is padded to six digits, 093005, before it joins the date.
  EXPECT_EQ(archive, "http://www.kalvento.at/update/KALVO.ZIP?DATUM=2024030193005&RES=1920x1080");
  // The local file name leaves out the query, and a blank in the folder does not split the word.
  EXPECT_EQ(UpdateDownloadWords(archive, "/home/a b/kalvo/Update/"),
            (std::vector<std::string>{archive, "/home/a b/kalvo/Update/KALVO.ZIP"}));
}

TEST_F(UpdateStart, TheUpdateFolderIsEmptiedAndGetsUpdateBat) {
  const std::string data = Dir().Path(), update = Dir().File("Update/");
  fs::create_directories(update);
  // No UPDATE.EIN (a stock install) has nothing to copy; one that cannot be read fails the copy.
  enum class Ein { Missing, Readable, Unreadable };
  const struct {
    // Readable has to come last: the checks after the loop read the UPDATE.BAT it leaves.
    Ein ein;
    bool prepared;
  } cases[] = {{Ein::Missing, true}, {Ein::Unreadable, false}, {Ein::Readable, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.ein));
    // remove_all, since the pass before may have left a directory under this name.
    fs::remove_all(data + "update.ein");
    test::WriteBytes(update + "KALVO.ZIP", "alt");
    test::WriteBytes(update + "kalvo", "alt");
    if (c.ein == Ein::Readable) test::WriteBytes(data + "update.ein", "echo neu\r\n");
    // A directory exists under the name but cannot be read as a file.
    if (c.ein == Ein::Unreadable) fs::create_directories(data + "update.ein");
    EXPECT_EQ(PrepareUpdateFolder(data, update), c.prepared);
    EXPECT_FALSE(fs::exists(update + "KALVO.ZIP")) << "emptied also when the copy fails";
    EXPECT_FALSE(fs::exists(update + "kalvo"));
    EXPECT_EQ(fs::exists(update + "UPDATE.BAT"), c.ein == Ein::Readable);
  }
  EXPECT_EQ(test::ReadBytes(update + "UPDATE.BAT"), "echo neu\r\n");
  struct stat st;
  ASSERT_EQ(::stat((update + "UPDATE.BAT").c_str(), &st), 0);
  // 0111 are the execute bits of owner, group and others.
  EXPECT_EQ(st.st_mode & 0111, 0u) << "a plain file: nothing is to run it";
  test::WriteBytes(data + "bleibt", "x");
  EXPECT_FALSE(PrepareUpdateFolder(data, ""));
  EXPECT_TRUE(fs::exists(data + "bleibt")) << "no update folder: nothing is deleted";
}
