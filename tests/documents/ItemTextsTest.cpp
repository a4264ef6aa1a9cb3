#include <gtest/gtest.h>

#include "documents/DocumentValues.h"
#include "documents/ItemTexts.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

const std::string kFirst = "\xC2\xBF\xC2\xBF";
const std::string kFurther = "\xC2\xBF!";

std::vector<std::string> Group(const std::string& designation, const std::string& rate = "20") {
  return {"2", "A-1", designation, rate, "9.90", "19.80", ""};
}

std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += (i > 1 ? "\r\n" : "") + std::string("Zeile ") + std::to_string(i);
  return s;
}

class ItemTextsTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    DocValues().ItemRowLines = 3;
  }
};

}  // namespace

TEST_F(ItemTextsTest, FlatTextsSplitIntoRowsOfThreeLines) {
  struct Case {
    int lines;
    std::vector<std::string> designations;
  } cases[] = {
      {3, {Lines(3)}},
      {4, {kFirst + "Zeile 1\r\nZeile 2\r\nZeile 3", kFurther + "Zeile 4"}},
      {6, {kFirst + "Zeile 1\r\nZeile 2\r\nZeile 3", kFurther + "Zeile 4\r\nZeile 5\r\nZeile 6",
           kFurther}},
      {7, {kFirst + "Zeile 1\r\nZeile 2\r\nZeile 3", kFurther + "Zeile 4\r\nZeile 5\r\nZeile 6",
           kFurther + "Zeile 7"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> flat = Group(Lines(c.lines));
    std::vector<std::string> next = Group("Mutter M6", "10");
    flat.insert(flat.end(), next.begin(), next.end());
    EXPECT_EQ(StoreProductTextLines(flat), 0);
    ASSERT_EQ(flat.size(), 7 * (c.designations.size() + 1)) << c.lines;
    for (size_t g = 0; g < c.designations.size(); ++g) {
      EXPECT_EQ(flat[7 * g + 2], c.designations[g]) << c.lines << " part " << g;
      EXPECT_EQ(flat[7 * g + 3], "20") << "every part carries the rate";
      if (g > 0) {
        for (int t : {0, 1, 4, 5, 6}) EXPECT_EQ(flat[7 * g + t], "") << "further rows hold text only";
      }
    }
    EXPECT_EQ(flat[0], "2");
    EXPECT_EQ(flat[5], "19.80") << "the first row keeps the item";
    EXPECT_EQ(flat[flat.size() - 5], "Mutter M6") << "the walk goes on after inserted rows";

    std::vector<std::string> again = flat;
    StoreProductTextLines(again);
    EXPECT_EQ(again, flat) << "a second run changes nothing";
  }
}

TEST_F(ItemTextsTest, OneLineRowsAndLongParts) {
  DocValues().ItemRowLines = 1;
  std::vector<std::string> flat = Group("a\nb");
  StoreProductTextLines(flat);
  ASSERT_EQ(flat.size(), 21u);
  EXPECT_EQ(flat[2], kFirst + "a\r\n") << "one-line parts keep their line end";
  EXPECT_EQ(flat[9], kFurther + "b\r\n");
  EXPECT_EQ(flat[16], kFurther);
  EXPECT_TRUE(Prompter().Transcript().empty());

  DocValues().ItemRowLines = 3;
  flat = Group(std::string(300, 'x') + "\n2\n3\n4");
  StoreProductTextLines(flat);
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Möglicherweise konnte nicht der gesamte Produkttext gespeichert werden!\r\n\r\n"
            "Bitte Überprüfen!");
  EXPECT_EQ(flat[2].size(), 4 + 300 + 2 + 1 + 2 + 1) << "the text is kept whole";
}

TEST_F(ItemTextsTest, LineColumnsKeepEveryLineBreak) {
  // 0 ID, 1 ADRID, 2 KURZBEZ, 3 BEZEICH, 4 PREIS, 5 MWST, 6 MENGE, 7 MEINHEIT
  std::vector<std::vector<std::string>> columns(8);
  auto addRow = [&](const std::string& bez, const std::string& rate) {
    const std::string row[8] = {"1", "9", "A-1", bez, "9.90", rate, "2", "Stk"};
    for (int c = 0; c < 8; ++c) columns[c].push_back(row[c]);
  };
  addRow("Zeile 1\nZeile 2\nZeile 3\nZeile 4", "20");
  addRow("kurz", "10");
  EXPECT_EQ(StoreProductTextLines2(columns), 3);
  EXPECT_EQ(columns[3][0], kFirst + "Zeile 1\r\nZeile 2\r\nZeile 3\r\n");
  EXPECT_EQ(columns[3][1], kFurther + "Zeile 4\r\n");
  EXPECT_EQ(columns[5][1], "20");
  EXPECT_EQ(columns[2][1], "");
  EXPECT_EQ(columns[7][1], "");
  EXPECT_EQ(columns[3][2], "kurz");
  EXPECT_EQ(columns[5][2], "10");
  for (const auto& column : columns) EXPECT_EQ(column.size(), 3u);
  EXPECT_EQ(StoreProductTextLines2(columns), 3) << "already split";
}
