// The start's look at side texts a killed save left staged, on a real folder: what a stored row
// reads is placed or left alone, what no row reads goes once it is old.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utime.h>

#include "core/Globals.h"
#include "documents/SideTextSweep.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

namespace fs = std::filesystem;

constexpr std::time_t kNow = 1800000000;
constexpr std::time_t kOld = kNow - kStagedTextStaleSeconds;
constexpr std::time_t kYoung = kNow - kStagedTextStaleSeconds + 60;

class SideTextSweepTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    folder_ = Dir().File("DocData/");
    fs::create_directories(folder_);
  }
  void Write(const std::string& name, const std::string& bytes, std::time_t modified = kNow) {
    test::WriteBytes(folder_ + name, bytes);
    const utimbuf times{modified, modified};
    ASSERT_EQ(::utime((folder_ + name).c_str(), &times), 0);
  }
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder_))
      files[e.path().filename().string()] =
          e.is_directory() ? "<Ordner>" : ReadFileBytes(e.path().string()).value_or("");
    return files;
  }
  std::string folder_;
};

TEST_F(SideTextSweepTest, AStoredRowGetsItsStagedTextAndNothingItReadsIsTouched) {
  const StoredDocumentRow letter{true, 8}, sms{true, 4}, none{true, {}}, unknown{false, {}};
  struct Case {
    const char* what;
    StoredDocumentRow row;
    std::map<std::string, std::pair<std::string, std::time_t>> before;
    std::map<std::string, std::string> after;
  } cases[] = {
      {"the row's text is missing: the staged one is placed, however young",
       letter, {{".0000042B.TXT.a1b2c3", {"neu", kYoung}}}, {{"0000042B.TXT", "neu"}}},
      {"the newest of two is placed, the other goes",
       letter, {{".0000042B.TXT.aaaaaa", {"älter", kOld - 5}}, {".0000042B.TXT.bbbbbb", {"neuer", kOld}}},
       {{"0000042B.TXT", "neuer"}}},
      {"the row reads its own text: a staged one beside it goes once old",
       letter, {{"0000042B.TXT", {"gespeichert", kOld}}, {".0000042B.TXT.a1b2c3", {"neu", kOld}}},
       {{"0000042B.TXT", "gespeichert"}}},
      {"a young one may be another program's save in progress",
       letter, {{"0000042B.TXT", {"gespeichert", kOld}}, {".0000042B.TXT.a1b2c3", {"neu", kYoung}}},
       {{"0000042B.TXT", "gespeichert"}, {".0000042B.TXT.a1b2c3", "neu"}}},
      {"no row: an old one goes", none, {{".0000042B.TXT.a1b2c3", {"neu", kOld}}}, {}},
      {"no row: a young one stays", none, {{".0000042B.TXT.a1b2c3", {"neu", kYoung}}},
       {{".0000042B.TXT.a1b2c3", "neu"}}},
      {"a row of another type reads another file", sms, {{".0000042B.TXT.a1b2c3", {"neu", kOld}}}, {}},
      {"the store cannot tell: nothing is decided",
       unknown, {{".0000042B.TXT.a1b2c3", {"neu", kOld}}}, {{".0000042B.TXT.a1b2c3", "neu"}}},
      {"other staged files are not side texts",
       none, {{".kalvo.cfg.a1b2c3", {"x", kOld}}, {".N8buero10000042B.TXT.a1b2c3", {"x", kOld}}},
       {{".kalvo.cfg.a1b2c3", "x"}, {".N8buero10000042B.TXT.a1b2c3", "x"}}},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& [name, content] : c.before) Write(name, content.first, content.second);
    std::vector<int> asked;
    const SideTextSweep sweep = SweepStagedSideTexts(
        folder_, [&](int id) { asked.push_back(id); return c.row; }, kNow);
    EXPECT_EQ(Folder(), c.after) << c.what;
    for (int id : asked) EXPECT_EQ(id, 42) << c.what;
    // Each change is told: a placed text takes the staged one's place, a removed one is gone.
    std::vector<std::string> placed;
    for (const auto& [name, text] : c.after)
      if (!c.before.count(name)) placed.push_back(name);
    EXPECT_EQ(sweep.published, placed) << c.what;
    EXPECT_EQ(sweep.removed.size() + c.after.size(), c.before.size()) << c.what;
  }
}

TEST_F(SideTextSweepTest, AStagedDirectoryIsNoText) {
  fs::create_directories(folder_ + ".0000042B.TXT.a1b2c3/x");
  const SideTextSweep sweep =
      SweepStagedSideTexts(folder_, [](int) { return StoredDocumentRow{true, 8}; }, kNow + 100000);
  EXPECT_TRUE(sweep.published.empty());
  EXPECT_TRUE(sweep.removed.empty());
  EXPECT_FALSE(fs::exists(folder_ + "0000042B.TXT"));
}

}  // namespace
