/*
 * Checks how the lines of a template file become a DocumentTemplate and are written back.
 * ParseDocumentTemplate goes by the document type: 0 and 6 read eight condition lines, three empty
 * ones and tab-separated rows, while 4, 5, 8 and 13 read two header lines and then text.
 * TemplateConditionLines writes the layout the parser reads, so the two have to change together.
 * The row lines also depend on the global Config().PRODUKTZEILEN, which has to be set before the
 * parse.
 */
#include <gtest/gtest.h>

#include "app/editor/DocumentTemplate.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

class DocumentTemplateTest : public test::KalvoTest {};

// The conditions the save-template command writes, three empty lines, then the rows.
std::vector<std::string> ItemTemplate(std::vector<std::string> rows, std::string rowLines = "2") {
  // The position gives each line its meaning: index 0 discount, 1 skonto, 2 payment method, 3
  // payment term, 4 dispatch, 5 validity, 6 reference, 7 row lines. With the three empty lines
  // that makes 11, so the rows start at index 11.
  std::vector<std::string> lines = {"5.00", "2.50", "3", "30", "1", "14", "Auftrag 7", rowLines,
                                    "", "", ""};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return lines;
}

}  // namespace

TEST_F(DocumentTemplateTest, ItemTemplateGivesConditionsAndRowsWithLineBreaks) {
  auto t = ParseDocumentTemplate(
      6, ItemTemplate({"2\tA-1\tSchraube\\nverzinkt\t20\t1.50\t3.00\t\t",
                       "1\tB-2\tMutter\t20\t0.10\t0.10\t\t"}));
  ASSERT_EQ(t.kind, DocumentTemplate::Kind::Items) << "an invoice template fills an offer";
  EXPECT_EQ(t.conditions.discount, "5.00");
  EXPECT_EQ(t.conditions.skonto, "2.50");
  EXPECT_EQ(t.conditions.paymentMethod, 3);
  EXPECT_EQ(t.conditions.paymentTerm, "30");
  EXPECT_EQ(t.conditions.dispatch, 1);
  EXPECT_EQ(t.conditions.validity, "14");
  EXPECT_EQ(t.conditions.reference, "Auftrag 7");
  EXPECT_EQ(t.conditions.productRowLines, 2);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_FALSE(t.rows[0].empty);
  EXPECT_EQ(t.rows[0].cells[0], "2");
  EXPECT_EQ(t.rows[0].cells[1], "A-1");
  // In the file the break is a backslash followed by the letter n, which keeps a row on one line.
  // The parser turns it into CR LF within the cell.
  EXPECT_EQ(t.rows[0].cells[2], "Schraube\r\nverzinkt");
  EXPECT_EQ(t.rows[0].cells[3], "20");
  EXPECT_EQ(t.rows[0].cells[4], "1.50");
  EXPECT_EQ(t.rows[1].cells[2], "Mutter");
}

TEST_F(DocumentTemplateTest, EdgesOfTheItemLayout) {
  // Exactly 11 lines: the conditions, and a grid with no rows.
  auto eleven = ParseDocumentTemplate(0, ItemTemplate({}));
  EXPECT_EQ(eleven.kind, DocumentTemplate::Kind::Items);
  EXPECT_TRUE(eleven.rows.empty());

  // A file under 11 lines changes nothing.
  auto ten = ItemTemplate({});
  // Dropping one of the empty lines is enough: all eight conditions are still there, but with 10
  // lines the file is not taken as an item template.
  ten.pop_back();
  EXPECT_EQ(ParseDocumentTemplate(0, ten).kind, DocumentTemplate::Kind::Nothing);

  // Seven fields (no final tab) are a row too; six or nine fields give an empty row in place.
  auto t = ParseDocumentTemplate(0, ItemTemplate({"1\tX\tSechs\t20\t1\t1", "1\tY\tSieben\t20\t1\t1\t",
                                                  "1\tZ\tNeun\t20\t1\t1\t\t\t"}));
  // A row with the wrong number of fields keeps its place and is marked empty, so the rows after
  // it do not move up: "Sieben" stays at index 1.
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_TRUE(t.rows[0].empty);
  EXPECT_FALSE(t.rows[1].empty);
  EXPECT_EQ(t.rows[1].cells[2], "Sieben");
  EXPECT_TRUE(t.rows[2].empty);

  // Row lines 0 stand for the configured number.
  Config().PRODUKTZEILEN = 3;
  EXPECT_EQ(ParseDocumentTemplate(0, ItemTemplate({}, "0")).conditions.productRowLines, 3);
}

TEST_F(DocumentTemplateTest, MessageTypesAndTypesWithoutTemplates) {
  std::vector<std::string> lines = {"+43664111", "Betreff", "Zeile 1", "Zeile 2"};
  auto sms = ParseDocumentTemplate(4, lines);
  EXPECT_EQ(sms.kind, DocumentTemplate::Kind::Message);
  EXPECT_FALSE(sms.hasSubject) << "an SMS reads neither of its first two lines";
  // Each text line gets its CR LF, the last one included.
  EXPECT_EQ(sms.messageText, "Zeile 1\r\nZeile 2\r\n");
  for (int type : {5, 8, 13}) {
    auto t = ParseDocumentTemplate(type, lines);
    EXPECT_TRUE(t.hasSubject) << type;
    EXPECT_EQ(t.subject, "Betreff") << type;
    EXPECT_EQ(t.messageText, "Zeile 1\r\nZeile 2\r\n") << type;
  }
  EXPECT_EQ(ParseDocumentTemplate(8, {"nur eine Zeile"}).kind, DocumentTemplate::Kind::Nothing);
  // Two lines are the least for a message type. With nothing behind them the text is empty.
  EXPECT_EQ(ParseDocumentTemplate(8, {"", "Betreff"}).messageText, "");
  // The lines would be a good item template, so Nothing comes from the type alone.
  for (int type : {3, 10})
    EXPECT_EQ(ParseDocumentTemplate(type, ItemTemplate({"1\tX\tY\t20\t1\t1\t\t"})).kind,
              DocumentTemplate::Kind::Nothing)
        << type;
}

TEST_F(DocumentTemplateTest, NumberedNamesCarryTheTypeLetter) {
  // The last letter of the extension depends on the type: 0 gives R and 6 gives A. The start-up
  // run takes the type back from that letter, so the mapping has to hold in both directions.
  EXPECT_EQ(NumberedTemplateName(4711, 0), "VORLAGE4711.QZR");
  EXPECT_EQ(NumberedTemplateName(1003, 6), "VORLAGE1003.QZA");
}

TEST_F(DocumentTemplateTest, WrittenConditionsReadBackAsTheyWere) {
  TemplateConditions c;
  c.discount = "5.00";
  c.skonto = "2.50";
  c.paymentMethod = 3;
  c.paymentTerm = "30";
  c.dispatch = 1;
  c.validity = "14";
  c.reference = "Auftrag 7";
  c.productRowLines = 2;
  const std::vector<std::string> lines = TemplateConditionLines(c);
  // Comparing with the hand-written layout first matters: a writer and a reader with the same two
  // lines swapped would still pass the round trip below.
  EXPECT_EQ(lines, ItemTemplate({}));
  const DocumentTemplate t = ParseDocumentTemplate(0, lines);
  ASSERT_EQ(t.kind, DocumentTemplate::Kind::Items);
  EXPECT_EQ(TemplateConditionLines(t.conditions), lines);
  c.paymentMethod = -1;  // none chosen
  EXPECT_EQ(TemplateConditionLines(c)[2], "-1");
  EXPECT_EQ(ParseDocumentTemplate(0, TemplateConditionLines(c)).conditions.paymentMethod, -1);
}

// The grid multiplies by the row lines: a value outside the range of PRODUKTZEILEN is reported
// and PRODUKTZEILEN holds, as it does for that key of the profile.
TEST_F(DocumentTemplateTest, RowLinesOutsideTheRangeOfProduktzeilenGiveWayToIt) {
  // With 2 configured, a fallback can be told from the accepted values 1 and 3.
  Config().PRODUKTZEILEN = 2;
  struct Case {
    std::string line;
    int rowLines;
    // Holds the value as read, in 64 bits, so that 99999999999 can be reported in full. It stays
    // empty for an accepted value, for 0, which asks for the configured number, and for text that
    // is no number.
    std::optional<long long> outOfRange;
  } cases[] = {
      {"0", 2, std::nullopt},        {"1", 1, std::nullopt},     {"3", 3, std::nullopt},
      {"4", 2, 4},                   {"-1", 2, -1},              {"2147483647", 2, 2147483647LL},
      {"99999999999", 2, 99999999999LL}, {"abc", 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DocumentTemplate t = ParseDocumentTemplate(0, ItemTemplate({}, c.line));
    EXPECT_EQ(t.conditions.productRowLines, c.rowLines);
    EXPECT_EQ(t.rowLinesOutOfRange, c.outOfRange);
  }
  // Zeile 8 is index 7 counted from 1. The closing PRODUKTZEILEN=2 is the value configured at the
  // top of this test, not an argument of the call.
  EXPECT_EQ(RowLinesOutOfRangeMessage("VORLAGE3.QZR", 2147483647LL),
            "Vorlagendatei 'VORLAGE3.QZR': Der Wert 2147483647 für die Produktzeilen (Zeile 8) "
            "liegt außerhalb des zulässigen Bereichs von 1 bis 3; es gilt PRODUKTZEILEN=2.");
}
