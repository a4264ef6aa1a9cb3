/*
 * Cuts product texts into item rows of a configured number of lines and checks the two ways of
 * doing it. StoreProductTextLines works on ItemLine rows, StoreProductTextLines2 on parallel
 * columns of strings. Both insert the further rows directly behind the item they belong to and
 * hand warnings back in the result instead of showing them. The row height comes from the shared
 * DocValues().itemRowLines, which has to be set before a split is called.
 */
#include <gtest/gtest.h>

#include "documents/DocumentValues.h"
#include "documents/ItemLine.h"
#include "documents/ItemTexts.h"
#include "core/MessageBox.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// Starts the first part of a divided text. Its four bytes count towards the stored length, as the
// size check in OneLineRowsAndLongParts shows. A text that fits one row gets no mark.
const std::string kFirst = "\xC2\xBF\xC2\xBF";
const std::string kFurther = "\xC2\xBF!";

ItemLine Group(const std::string& designation, const std::string& rate = "20") {
  return TypedItemLine("2", "A-1", designation, rate, "9.90", "19.80", "");
}

// Breaks stand between the lines only, so Lines(3) ends in "Zeile 3" without a line end. The
// expected parts rely on that.
std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += (i > 1 ? "\r\n" : "") + std::string("Zeile ") + std::to_string(i);
  return s;
}

class ItemTextsTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    DocValues().itemRowLines = 3;
  }
};

}  // namespace

TEST_F(ItemTextsTest, FlatTextsSplitIntoRowsOfThreeLines) {
  // An exact multiple is the special case: six lines fill two rows and still add a third that
  // holds only the mark, while three lines stay one unmarked row.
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
    std::vector<ItemLine> lines = {Group(Lines(c.lines)), Group("Mutter M6", "10")};
    const SplitRows split = StoreProductTextLines(lines);
    // The count here is the number of rows added, so seven lines in three parts give 2.
    EXPECT_EQ(split.count, c.designations.size() - 1);
    EXPECT_TRUE(split.messages.empty());
    // The extra one is the "Mutter M6" item behind the split text.
    ASSERT_EQ(lines.size(), c.designations.size() + 1) << c.lines;
    for (size_t g = 0; g < c.designations.size(); ++g) {
      EXPECT_EQ(lines[g].BEZEICH, c.designations[g]) << c.lines << " part " << g;
      EXPECT_EQ(lines[g].vatText, "20") << "every part carries the rate";
      if (g > 0) {
        for (std::string ItemLine::*t :
             {&ItemLine::quantityText, &ItemLine::KURZBEZ, &ItemLine::priceText,
              &ItemLine::totalText, &ItemLine::STAFFEL})
          EXPECT_EQ(lines[g].*t, "") << "further rows hold text only";
      }
    }
    EXPECT_EQ(lines[0].quantityText, "2");
    EXPECT_EQ(lines[0].totalText, "19.80") << "the first row keeps the item";
    EXPECT_EQ(lines.back().BEZEICH, "Mutter M6") << "the walk goes on after inserted rows";

    // Rows that are already split must pass through untouched, or each further save would add
    // marks and rows.
    std::vector<ItemLine> again = lines;
    EXPECT_EQ(StoreProductTextLines(again).count, 0u);
    EXPECT_EQ(again, lines) << "a second run changes nothing";
  }
}

TEST_F(ItemTextsTest, OneLineRowsAndLongParts) {
  // With one line per row, two lines give two text rows plus the closing row that holds only the
  // mark. The bare \n of the input comes out as \r\n.
  DocValues().itemRowLines = 1;
  std::vector<ItemLine> lines = {Group("a\nb")};
  EXPECT_TRUE(StoreProductTextLines(lines).messages.empty());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].BEZEICH, kFirst + "a\r\n") << "one-line parts keep their line end";
  EXPECT_EQ(lines[1].BEZEICH, kFurther + "b\r\n");
  EXPECT_EQ(lines[2].BEZEICH, kFurther);

  DocValues().itemRowLines = 3;
  lines = {Group(std::string(300, 'x') + "\n2\n3\n4")};
  const SplitRows split = StoreProductTextLines(lines);
  ASSERT_EQ(split.messages.size(), 1u) << "one part is too long";
  // Read as the message box shows it.
  EXPECT_EQ(NormalizeMessageLineEnds(split.messages[0]),
            "Möglicherweise konnte nicht der gesamte Produkttext gespeichert werden!\r\n\r\n"
            "Bitte Überprüfen!");
  EXPECT_TRUE(Prompter().Transcript().empty()) << "the command shows it, not the split";
  EXPECT_EQ(lines[0].BEZEICH.size(), 4 + 300 + 2 + 1 + 2 + 1) << "the text is kept whole";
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
  // Unlike the ItemLine form, this count is the total of rows afterwards: two items, one of them
  // split in two, give 3. A repeated call therefore returns 3 again, not 0.
  EXPECT_EQ(StoreProductTextLines2(columns).count, 3u);
  // In this form a part also ends with a line break when rows hold three lines.
  EXPECT_EQ(columns[3][0], kFirst + "Zeile 1\r\nZeile 2\r\nZeile 3\r\n");
  EXPECT_EQ(columns[3][1], kFurther + "Zeile 4\r\n");
  EXPECT_EQ(columns[5][1], "20");
  EXPECT_EQ(columns[2][1], "");
  EXPECT_EQ(columns[7][1], "");
  EXPECT_EQ(columns[3][2], "kurz");
  EXPECT_EQ(columns[5][2], "10");
  for (const auto& column : columns) EXPECT_EQ(column.size(), 3u);
  EXPECT_EQ(StoreProductTextLines2(columns).count, 3u) << "already split";
  EXPECT_TRUE(Prompter().Transcript().empty());

  // The new item adds two rows to the three present, hence 5 in total.
  addRow(std::string(300, 'x') + "\n2\n3\n4", "20");
  const SplitRows split = StoreProductTextLines2(columns);
  EXPECT_EQ(split.count, 5u);
  EXPECT_EQ(split.messages.size(), 1u) << "the preview is told of the long part as the save is";
}
