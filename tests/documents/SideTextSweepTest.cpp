// The start's look at side texts a killed save left staged or in place, on a real folder: what a
// stored row reads is placed or left alone, what no row reads goes once it is old.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <map>
#include <set>
#include <utime.h>

#include "core/Globals.h"
#include "documents/SideTextSweep.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

namespace fs = std::filesystem;

// Both sweeps take the current time as an argument, so the ages of the files are set against this
// fixed value and not against the machine's clock.
constexpr std::time_t kNow = 1800000000;
// Exactly at the limit. The cases expect such a file to go, so an age equal to
// kStagedTextStaleSeconds already counts as old. kYoung is 60 seconds short of it.
constexpr std::time_t kOld = kNow - kStagedTextStaleSeconds;
constexpr std::time_t kYoung = kNow - kStagedTextStaleSeconds + 60;

class SideTextSweepTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // The path keeps its trailing slash because the tests and the sweeps append file names to it
    // directly.
    folder_ = Dir().File("DocData/");
    fs::create_directories(folder_);
  }
  // Sets the modification time explicitly, since a freshly written file would carry the real time
  // and its age against kNow would be accidental.
  void Write(const std::string& name, const std::string& bytes, std::time_t modified = kNow) {
    test::WriteBytes(folder_ + name, bytes);
    const utimbuf times{modified, modified};
    ASSERT_EQ(::utime((folder_ + name).c_str(), &times), 0);
  }
  // Reads the folder back as a map from name to content, so one comparison catches missing, extra
  // and altered files alike. A directory appears as "<Ordner>" and a file that cannot be read as
  // an empty text.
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
  // The first member tells whether the store could answer, the second holds the type of the row if
  // there is one. So none is a definite "no such row", while unknown is no answer at all and must
  // not lead to a removal.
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
    // Each case starts from an empty folder, otherwise files that an earlier case rightly left
    // behind would be counted in the next one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& [name, content] : c.before) Write(name, content.first, content.second);
    std::vector<int> asked;
    const SideTextSweep sweep = SweepStagedSideTexts(
        folder_, [&](int id) { asked.push_back(id); return c.row; }, kNow);
    EXPECT_EQ(Folder(), c.after) << c.what;
    // The name 0000042B.TXT must yield the ID 42 without its leading zeros. A case may ask nothing
    // at all, as with the staged files that are not side texts, so only the IDs that were asked
    // are checked.
    for (int id : asked) EXPECT_EQ(id, 42) << c.what;
    // Each change is told: a placed text takes the staged one's place, a removed one is gone.
    std::vector<std::string> placed;
    // A name that exists only afterwards can have come only from placing a staged text. The map is
    // sorted by name, and the comparison with sweep.published includes the order.
    for (const auto& [name, text] : c.after)
      if (!c.before.count(name)) placed.push_back(name);
    EXPECT_EQ(sweep.published, placed) << c.what;
    // Each file from before is either still there, renamed into place or reported as removed. With
    // two staged texts for one row, one is placed and one removed: 1 + 1 = 2.
    EXPECT_EQ(sweep.removed.size() + c.after.size(), c.before.size()) << c.what;
  }
}

TEST_F(SideTextSweepTest, AStagedDirectoryIsNoText) {
  // The directory bears the name of a staged text and the row of type 8 would read that text, so
  // only the check for a regular file keeps it from being placed. The subfolder x makes it
  // non-empty.
  fs::create_directories(folder_ + ".0000042B.TXT.a1b2c3/x");
  const SideTextSweep sweep =
      SweepStagedSideTexts(folder_, [](int) { return StoredDocumentRow{true, 8}; }, kNow + 100000);
  EXPECT_TRUE(sweep.published.empty());
  EXPECT_TRUE(sweep.removed.empty());
  EXPECT_FALSE(fs::exists(folder_ + "0000042B.TXT"));
}

TEST_F(SideTextSweepTest, ATextInPlaceThatNoStoredRowReadsGoesOnceOld) {
  // ID 42 is a stored letter, 43 a stored invoice (whose rows read no text file of this name),
  // 44 is not stored.
  const std::map<int, int> stored = {{42, 8}, {43, 0}};
  struct Case {
    const char* what;
    std::map<std::string, std::time_t> before;
    std::set<std::string> after;
  } cases[] = {
      {"the letter's own text stays", {{"0000042B.TXT", kOld}}, {"0000042B.TXT"}},
      {"a letter text under an invoice's ID goes", {{"0000043B.TXT", kOld}}, {}},
      {"a letter text without a row goes", {{"0000044B.TXT", kOld}}, {}},
      {"a young one may be a save in progress", {{"0000044B.TXT", kYoung}}, {"0000044B.TXT"}},
      {"a text of another type under the letter's ID goes", {{"0000042S.TXT", kOld}}, {}},
      {"files that are no side texts stay",
       {{"notiz.txt", kOld}, {"N8buero10000044B.TXT", kOld}, {".0000044B.TXT", kOld}},
       {"notiz.txt", "N8buero10000044B.TXT", ".0000044B.TXT"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& [name, modified] : c.before) Write(name, "Text", modified);
    // Collects the IDs the sweep asks for, so that the test can also tell whether a name that is
    // no side text was taken for an ID.
    std::set<int> asked;
    const std::vector<std::string> removed = SweepOrphanedSideTexts(
        folder_,
        [&](const std::vector<int>& ids) {
          // The answer holds only IDs that are stored; an ID missing from the map means that no
          // row exists. For 44 the map is empty, and that is still an answer, unlike the nullopt
          // in NothingGoesWhenTheStoreCannotBeAsked.
          std::map<int, int> types;
          for (int id : ids) {
            asked.insert(id);
            if (stored.count(id)) types[id] = stored.at(id);
          }
          return std::optional(types);
        },
        kNow);
    std::set<std::string> left;
    for (const auto& [name, bytes] : Folder()) left.insert(name);
    EXPECT_EQ(left, c.after) << c.what;
    // This sweep only removes and never renames, so the removed and the remaining files must add
    // up to those written.
    EXPECT_EQ(removed.size() + c.after.size(), c.before.size()) << c.what;
    // A name such as notiz.txt has no number. If it were converted anyway it would come out as 0
    // and be looked up as a document.
    EXPECT_FALSE(asked.count(0)) << c.what;
  }
}

// The file is old and has no known row, so the missing answer is the only thing that keeps it.
// Treating nullopt like an empty map would delete the texts of stored letters whenever the
// database is down.
TEST_F(SideTextSweepTest, NothingGoesWhenTheStoreCannotBeAsked) {
  Write("0000044B.TXT", "Text", kOld);
  const std::vector<std::string> removed = SweepOrphanedSideTexts(
      folder_, [](const std::vector<int>&) { return std::optional<std::map<int, int>>(); }, kNow);
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(fs::exists(folder_ + "0000044B.TXT"));
}

TEST_F(SideTextSweepTest, ManyTextsAreAskedForInBatches) {
  for (int id = 1; id <= 1200; ++id) {
    char name[32];
    // Seven digits with leading zeros match the file names of side texts, so 1 becomes
    // 0000001B.TXT and 1200 becomes 0001200B.TXT.
    std::snprintf(name, sizeof name, "%07dB.TXT", id);
    Write(name, "Text", kOld);
  }
  size_t largest = 0, queries = 0;
  const std::vector<std::string> removed = SweepOrphanedSideTexts(
      folder_,
      [&](const std::vector<int>& ids) {
        largest = std::max(largest, ids.size());
        ++queries;
        std::map<int, int> types;
        for (int id : ids)
          if (id % 2 == 0) types[id] = 8;
        return std::optional(types);
      },
      kNow);
  EXPECT_EQ(removed.size(), 600u);
  EXPECT_EQ(Folder().size(), 600u);
  EXPECT_LE(largest, 500u) << "one statement per text, or all IDs in one";
  // 1200 IDs at no more than 500 per query need three queries. The upper bound alone would also
  // allow one query per text, and this count rules that out.
  EXPECT_EQ(queries, 3u);
}

}  // namespace
