/*
 * Pins down the small helpers for text, phone numbers, page geometry and customer file paths by
 * literal inputs and results. Most are called with nothing but arguments, but several also read
 * the shared Config, State and Paths, so the order of the assignments inside a test matters: a
 * setting made for one expectation still holds for those below it.
 */
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/PhoneNumbers.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

class TextHelpers : public kalvo::test::KalvoTest {};

TEST_F(TextHelpers, SplitAndMarkers) {
  // A separator at the end yields a last empty piece, and an empty text yields one empty piece
  // rather than none.
  EXPECT_EQ(SplitText("a\tb\t", "\t", true), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(SplitText("", ";"), std::vector<std::string>{""});
  EXPECT_EQ(SplitText("a::b:c", "::"), (std::vector<std::string>{"a", "b:c"}));
  EXPECT_EQ(SplitText(" a , b ", ",", true), (std::vector<std::string>{"a", "b"}));
  std::string out;
  // Only the first marker splits, so later colons stay in the result. Without a marker the
  // function returns 0 and hands back the whole text.
  EXPECT_EQ(TextAfterMarker("K:Wert:x", ':', out), 1);
  EXPECT_EQ(out, "Wert:x");
  EXPECT_EQ(TextAfterMarker("ohne", ':', out), 0);
  EXPECT_EQ(out, "ohne");
  std::string t = "abc...";
  EXPECT_EQ(TrimTrailingChar('.', t), 3u);
  // Width counts characters, not bytes: ä takes two bytes in UTF-8 but still leaves room for two
  // stars.
  std::string p = "ä";
  PadWithChar(p, '*', 3);
  EXPECT_EQ(p, "ä**");
}

TEST_F(TextHelpers, AlignmentSqlAndColours) {
  EXPECT_EQ(ParseAlignment("center"), 128);
  EXPECT_EQ(ParseAlignment("RIGHT"), 64);
  EXPECT_EQ(ParseAlignment("Right"), 32);
  EXPECT_EQ(ParseAlignment("left"), 32);
  EXPECT_EQ(SqlQuoted("O'Brien"), "'O''Brien'");
  EXPECT_EQ(SqlTypeNeedsQuotes(4), 0);
  EXPECT_EQ(SqlTypeNeedsQuotes(-5), 0);
  EXPECT_EQ(SqlTypeNeedsQuotes(12), 1);
  EXPECT_EQ(SqlTypeNeedsQuotes(93), 1);
  // The colour alternates from call to call, so these calls can't be reordered. Two calls complete
  // a pair, and the other palette then starts with its first colour.
  EXPECT_EQ(NextListRowColour(), 0xCCFFFFu);
  EXPECT_EQ(NextListRowColour(), 0x99FFFFu);
  Config().ALTERNATIVSTATUSFARBEN = 1;
  EXPECT_EQ(NextListRowColour(), 0xFFFFFFu);
  EXPECT_EQ(NextListRowColour(), 0xD8E9ECu);
  EXPECT_EQ(KeepDigits("+43 (1) 234-5"), "4312345");
}

TEST_F(TextHelpers, PhoneNumbers) {
  int used;
  bool national, international;
  EXPECT_EQ(GetPhoneCountryCode("+43 664 1234567", used, national, international), 43);
  // Three characters were consumed, the plus sign and the two digits of the country code.
  EXPECT_EQ(used, 3);
  EXPECT_TRUE(international);
  // The own country code is used when a number names none, here and again in the last expectation,
  // where 123456 becomes +49(316)123456.
  Config().EIGENERLAENDERCODE = 49;
  EXPECT_EQ(GetPhoneCountryCode("0664 1234567", used, national, international), 49);
  EXPECT_TRUE(national);
  EXPECT_EQ(GetPhoneCountryCode("00423/1234", used, national, international), 423);
  EXPECT_EQ(NormalizePhoneNumber("0043 1 2345678", 0), "+43(1)2345678");
  // The second argument drops the brackets around the area code.
  EXPECT_EQ(NormalizePhoneNumber("0043 1 2345678", 1), "+4312345678");
  EXPECT_EQ(NormalizePhoneNumber("++49 30 123", 0), "+49(30)123");
  Config().EIGENETELEFONVORWAHL = "316";
  EXPECT_EQ(NormalizePhoneNumber("123456", 0), "+49(316)123456");
}

TEST_F(TextHelpers, CleanPhoneNumberSplitsAreaAndSubscriber) {
  Config().EIGENETELEFONVORWAHL = "(0316)";
  struct Case {
    const char* number;
    // Index at which reading begins, behind the trunk zero or the country prefix: 1 for 0316, 3
    // for +43, 4 for 0043.
    int start;
    bool trunk, international;
    const char* area;
    const char* subscriber;
  };
  // A number with neither prefix takes the configured area code, without its brackets but with its
  // zero. Otherwise a separator ends the area code, and without one it takes four digits:
  // 0316123456 read from index 1 gives 3161 and 23456.
  const Case cases[] = {
      {"123456", 0, false, false, "0316", "123456"},
      {"12 34-56", 0, false, false, "0316", "123456"},
      {"0316 123456", 1, true, false, "316", "123456"},
      {"0316123456", 1, true, false, "3161", "23456"},
      {"0664-1234567", 1, true, false, "664", "1234567"},
      {"01 234567", 1, true, false, "1", "234567"},
      {"0316", 1, true, false, "316", ""},
      {"031", 1, true, false, "31", ""},
      {"+43 316 123456", 3, false, true, "316", "123456"},
      {"+43/0316/12 34 56", 3, false, true, "0316", "123456"},
      {"+49 30123456", 3, false, true, "3012", "3456"},
      {"0043 (316) 1234", 4, false, true, "(316", "1234"},
      {"+43 123456 78", 3, false, true, "1234", "5678"},
  };
  for (const Case& c : cases) {
    // Both outputs start with junk, so a result that was never written would show up, also where
    // an empty subscriber is expected.
    std::string area = "x", subscriber = "y";
    EXPECT_EQ(CleanPhoneNumber(c.number, c.start, area, subscriber, c.trunk, c.international), 0);
    EXPECT_EQ(area, c.area) << c.number;
    EXPECT_EQ(subscriber, c.subscriber) << c.number;
  }
}

TEST_F(TextHelpers, PageGeometry) {
  int rest = -1;
  // The first page holds 38 lines and each later one 58, so 39 lines need a second page with one
  // line on it, and 38 + 58 + 1 = 97 lines a third.
  EXPECT_EQ(CountPages(38, &rest), 1);
  EXPECT_EQ(rest, 0);
  EXPECT_EQ(CountPages(39, &rest), 2);
  EXPECT_EQ(rest, 1);
  EXPECT_EQ(CountPages(38 + 58, &rest), 2);
  EXPECT_EQ(CountPages(38 + 58 + 1), 3);
  EXPECT_EQ(CumulativeLinesUpToPage(1, "", 1, 1, 30, 0, 20, 10), 10);
  EXPECT_EQ(CumulativeLinesUpToPage(2, "X", 1, 1, 30, 0, 20, 10), 30);
  EXPECT_EQ(CumulativeLinesUpToPage(3, "", 0, 1, 30, 0, 20, 10), 80);
  // 254 tenths of a millimetre are 25.4 mm, one inch.
  EXPECT_DOUBLE_EQ(TenthMmToInch(254), 1.0);
  EXPECT_EQ(InchToTenthMm(1.0), 254);
  State().invertYAxis = true;
  EXPECT_DOUBLE_EQ(ApplyAxisSign(2.0), -2.0);
  State().printer1Name = "HP";
  // The same arguments give 0 for the name stored as printer 1 and 1 for another name.
  EXPECT_EQ(CheckFollowPagePrinter("HP", 1, 2, 0, 0), 0);
  EXPECT_EQ(CheckFollowPagePrinter("Canon", 1, 2, 0, 0), 1);
  EXPECT_EQ(CheckFollowPagePrinter("Canon", 1, 2, 1, 4), 0);
  EXPECT_EQ(CheckFollowPagePrinter("HP", 0, 0, 1, 0), 1);
}

#include "core/CustomerFiles.h"
#include "platform/Files.h"

TEST_F(TextHelpers, CustomerFilesResolveInTheAccountFolder) {
  // With no match the file name part of the pattern comes back, not an empty text.
  EXPECT_EQ(FindFileName(Dir().File("*.nix")), "*.nix");
  ASSERT_TRUE(WriteFileAtomic(Dir().File("a1.txt"), "x"));
  ASSERT_TRUE(WriteFileAtomic(Dir().File("a2.txt"), "x"));
  // Matching ignores letter case, and of the two files that fit a2.txt is the one returned.
  EXPECT_EQ(FindFileName(Dir().File("A*.TXT")), "a2.txt");
  EXPECT_EQ(CustomerFilePath("text.txt"), "text.txt");
  Paths().serverClientsFolder = Dir().Path();
  // The client number becomes a folder name of eight digits, 7 giving 00000007, and the folder in
  // the given path is dropped in favour of it.
  State().serverClientNumber = 7;
  EXPECT_EQ(CustomerFilePath("/irgendwo/Text.txt"), Dir().File("00000007/Text.txt"));
}
