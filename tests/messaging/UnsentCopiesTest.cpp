// Which stored documents wait for their e-mail copy, and the sending of the copies.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "messaging/UnsentCopies.h"

using namespace kalvo;

namespace {

// Listed with every group switched on, for MAHNSTUFE 0, 1, 2 and 3 ('x' listed, '.' not).
const std::map<int, const char*> kListedByLevel = {
    {0, "xxxx"},  {3, "xxxx"},  {10, "xxxx"}, {14, "xxxx"}, {15, "xxxx"},  // invoice group
    {1, "xx.."},  {2, "x.x."},  {12, "x..x"},                              // dunning letters
    {6, "xxxx"},  {7, "xxxx"},  {8, "xxxx"},  {9, "xxxx"},  {11, "xxxx"},  // other documents
    {4, "...."},  {5, "...."},  {13, "...."}, {16, "...."}, {99, "...."}, {-1, "...."},
};

// Repeats the groups of the table above as flags. A type in no group gives 0, which makes the
// expected value false whatever is switched on.
int GroupBit(int type) {
  switch (type) {
    case 0: case 3: case 10: case 14: case 15: return kCopyInvoices;
    case 1: case 2: case 12: return kCopyDunnings;
    case 6: case 7: case 8: case 9: case 11: return kCopyOtherDocuments;
    default: return 0;
  }
}

TEST(UnsentCopies, TableOverTypesLevelsAndGroups) {
  // All eight combinations of the values 1, 2 and 4, so each group is tried alone, with others and
  // switched off.
  for (int kopie : {0, 1, 2, 4, 3, 5, 6, 7}) {
    for (const auto& [type, levels] : kListedByLevel) {
      for (int level = 0; level < 4; ++level) {
        // Both must hold: type 1 at level 2 is '.', so it stays out even with 7; type 12 at level
        // 3 is 'x' but needs kCopyDunnings.
        bool expected = levels[level] == 'x' && (kopie & GroupBit(type));
        EXPECT_EQ(CopyListedAsUnsent(type, kopie, level), expected)
            << "type " << type << " KOPIEREDOKUMENTE " << kopie << " MAHNSTUFE " << level;
        // For the levels the settings page writes, sending follows the list.
        EXPECT_EQ(CopyToBeSent(type, kopie, level), expected) << "type " << type;
      }
    }
  }
}

TEST(UnsentCopies, LevelsOutsideTheSettingsPage) {
  // The list and the sending read other levels differently: such letters are listed, not sent.
  EXPECT_TRUE(CopyListedAsUnsent(2, kCopyDunnings, 4));
  EXPECT_TRUE(CopyListedAsUnsent(12, kCopyDunnings, 4));
  // Type 1 goes the other way round from 2 and 12: not listed above the known levels, but listed
  // below them.
  EXPECT_FALSE(CopyListedAsUnsent(1, kCopyDunnings, 4));
  EXPECT_TRUE(CopyListedAsUnsent(1, kCopyDunnings, -1));
  for (int type : {1, 2, 12}) {
    EXPECT_FALSE(CopyToBeSent(type, kCopyDunnings, 4));
    EXPECT_FALSE(CopyToBeSent(type, kCopyDunnings, -1));
  }
}

TEST(UnsentCopies, OnlyUnsentDocumentsOfTheLastYear) {
  const int today = 20260314;
  // A row is id, type, number, date and mark. Dates are whole numbers in the form yyyymmdd, so
  // comparing them as numbers compares the days.
  std::vector<StoredCopyRow> rows = {
      {1, 0, 2026001, 20260301, std::nullopt},  // NULL mark
      {2, 0, 2026002, 20260302, 0},
      {3, 0, 2026003, 20260303, 1},             // copy sent
      {4, 0, 2025044, 20250314, std::nullopt},  // exactly one year old
      {5, 0, 2025045, 20250315, std::nullopt},  // one day younger
      {6, 0, 2024046, 20240101, std::nullopt},  // older than a year
      {7, 5, 82600007, 20260305, std::nullopt}, // e-mail document: never
      {8, 0, 2026008, 20260306, -1},            // odd mark: not "unsent"
  };
  // The selection keeps the order of the rows. Row 4 falls out because the limit itself, 20250314,
  // is excluded; row 5 is one day past it.
  EXPECT_EQ(SelectUnsentCopies(rows, today, 7, 0),
            (std::vector<UnsentCopy>{{1, 0, 2026001}, {2, 0, 2026002}, {5, 0, 2025045}}));
  EXPECT_EQ(UnsentCopiesSince(today), 20250314);
  // The condition covers only mark and date; type, group and level are not in it and are left to
  // SelectUnsentCopies.
  EXPECT_EQ(UnsentCopiesCondition(today),
            "(KOPIEVER is null or KOPIEVER = 0) and DOCDATUM > 20250314");
  EXPECT_EQ(UnsentCopyColumns(), (std::vector<std::string>{"ID", "DOCTYPE", "DOCNR", "DOCDATUM",
                                                           "NAME1", "KUNDENNR", "KOPIEVER"}));
}

// Ids count from 1 and numbers from 82600000, so the two rows of type 2, third and seventh, are
// {3, 2, 82600002} and {7, 2, 82600006}. Types 1 and 12 are not listed at level 2, and 0 and 6
// belong to groups that are off.
TEST(UnsentCopies, DunningCopiesAtLevelTwoOnly) {
  std::vector<StoredCopyRow> rows;
  for (int type : {0, 1, 2, 6, 12, 13, 2})
    rows.push_back({int(rows.size()) + 1, type, 82600000 + int(rows.size()), 20260310, 0});
  EXPECT_EQ(SelectUnsentCopies(rows, 20260314, kCopyDunnings, 2),
            (std::vector<UnsentCopy>{{3, 2, 82600002}, {7, 2, 82600006}}));
}

// Stands in for the database and the mailer. SendCopy notes every attempt, also one that fails, so
// sent shows what was tried and marked what was recorded as done.
struct FakeStore : CopyStore {
  std::vector<std::pair<int, int>> sent;  // id, type
  std::vector<int> marked;
  std::set<int> failing;
  bool SendCopy(int id, int type) override {
    sent.push_back({id, type});
    return !failing.count(id);
  }
  void MarkCopySent(int id) override { marked.push_back(id); }
  // Letter 20 names two known invoices among an empty entry, a word and a number that
  // InvoiceIdByNumber answers with 0.
  std::vector<std::string> DunnedInvoiceNumbers(int id) override {
    return id == 20 ? std::vector<std::string>{"2026011", "", "kein", "2026012", "2099999"}
                    : std::vector<std::string>{};
  }
  int InvoiceIdByNumber(int number) override {
    return number == 2026011 ? 11 : number == 2026012 ? 12 : 0;
  }
};

TEST(UnsentCopies, ASecondDunningLetterTakesItsInvoicesAlong) {
  std::vector<UnsentCopy> list = {{20, 2, 82600020}, {30, 6, 82600030}};
  // Type 2 is sent at level 0 and at level 2. Document 30 stays behind because its group is off.
  for (int level : {0, 2}) {
    FakeStore store;
    // The result is 1 although three copies go out: the invoices sent along are not counted.
    EXPECT_EQ(SendDocumentCopies(list, store, kCopyDunnings, level), 1);
    // The letter goes first, then its invoices as type 0 in the order they were named; the three
    // unusable entries cause no attempt.
    EXPECT_EQ(store.sent, (std::vector<std::pair<int, int>>{{20, 2}, {11, 0}, {12, 0}}));
    EXPECT_EQ(store.marked, std::vector<int>{20}) << "the invoices keep their own mark";
  }
  FakeStore store;
  // At level 1 a letter of type 2 is not sent, and so its invoices are not either.
  EXPECT_EQ(SendDocumentCopies(list, store, kCopyDunnings | kCopyOtherDocuments, 1), 1);
  EXPECT_EQ(store.sent, (std::vector<std::pair<int, int>>{{30, 6}}));
}

TEST(UnsentCopies, ACopyThatDidNotGoOutStaysUnsent) {
  FakeStore store;
  store.failing = {20, 40};
  std::vector<UnsentCopy> list = {{40, 0, 2026040}, {20, 2, 82600020}, {41, 0, 2026041}};
  // The failures of 40 and 20 do not end the run: 41 is still tried, and it alone is counted and
  // marked.
  EXPECT_EQ(SendDocumentCopies(list, store, 7, 0), 1);
  EXPECT_EQ(store.marked, std::vector<int>{41});
  // No invoices follow a dunning letter whose own copy failed.
  EXPECT_EQ(store.sent, (std::vector<std::pair<int, int>>{{40, 0}, {20, 2}, {41, 0}}));
}

}  // namespace
