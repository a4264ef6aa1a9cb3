// The value rules of the settings pages, case by case.
#include <gtest/gtest.h>

#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "settings/MailPages.h"
#include "settings/PageValues.h"

using namespace kalvo;

// Feeds the value rules of the settings pages with typed or stored forms and compares the results
// with exact expected values. The rules turn what a field shows into what the profile keeps, and
// some also lead back from the stored form to the shown one. The cases call them directly with
// plain arguments, so no page is opened and no profile is loaded. Where both directions exist, the
// tests check them together, because a value that changes between showing and storing would alter
// a profile that the user merely confirmed.
TEST(PageValues, StreetNumberAfterAnAbbreviationGetsABlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"Firma Hauptstr.12", "Firma Hauptstr. 12"},
      {"Nr.12 Wien", "Nr.12 Wien"},              // the point stands before the eighth character
      {"Firma Hauptstr.0", "Firma Hauptstr.0"},  // 0 is no house number
      {"Firma Hauptstr. 12", "Firma Hauptstr. 12"},
      {"Firma Hauptstr.", "Firma Hauptstr."},
      {"Firma Hauptstr.x5", "Firma Hauptstr.x5"},
      {"Bäckerstr.5", "Bäckerstr. 5"},  // characters are counted, not bytes
      {"Kurz.12", "Kurz.12"},
      {"A.B. Meier, Gasse.3", "A.B. Meier, Gasse. 3"},  // only the first point from the eighth on
  };
  // The blank needs a point at the eighth character or later with a number other than 0 directly
  // behind it. In "Kurz.12" the point is the fifth character, so the text stays; in "Firma
  // Hauptstr.12" it is the fifteenth and the blank goes in.
  for (const auto& [typed, stored] : cases) EXPECT_EQ(SenderLineWithBlank(typed), stored) << typed;
}

TEST(PageValues, PrintElementKeepsPositionAndAlignment) {
  // The element in use is the fallback for parts that the stored text lacks, so its values differ
  // from those in the cases.
  PrintElement inUse;
  inUse.X = 1050;
  inUse.Y = 700;
  inUse.flags = kAlignRight;
  const std::pair<const char*, const char*> cases[] = {
      {"1200, 450 ,right, ATU111,x", "1200,450,right,ATU222"},
      {"1200,450,left", "1200,450,left,ATU222"},
      {",,", ",,,ATU222"},
      // Missing parts from the element in use, so the text stays the fourth part.
      {"", "1050,700,right,ATU222"},
      {"1200,450", "1200,450,right,ATU222"},
  };
  // A part that is present but empty counts as present: ",," keeps three empty parts, while
  // "1200,450" has two and takes "right" from the element in use. Blanks around parts are dropped,
  // and so is a fifth part such as "x".
  for (const auto& [stored, value] : cases)
    EXPECT_EQ(ElementWithText(stored, inUse, "ATU222"), value) << stored;
  // The flag has to come back as its word. "1" gives X alone, so Y 700 and the alignment are
  // filled in.
  inUse.flags = kAlignCenter;
  EXPECT_EQ(ElementWithText("1", inUse, "x"), "1,700,center,x");
  inUse.flags = kAlignLeft;
  EXPECT_EQ(ElementWithText("1", inUse, "x"), "1,700,left,x");
}

TEST(PageValues, CountryEntriesAndTheirCodes) {
  const std::vector<std::string> entries = {"Österreich(43)AT", "Deutschland(49)DE",
                                            "Schweiz(41)CH"};
  EXPECT_EQ(CountryEntryForCode(entries, 49), "Deutschland(49)DE");
  EXPECT_EQ(CountryEntryForCode(entries, 7), "Österreich(43)AT") << "none: the first entry";
  EXPECT_EQ(CountryCodeOfEntry("Schweiz(41)CH"), 41);
  // Text without a code in parentheses gives 43, the code of the first entry above, which matches
  // the fallback in the other direction.
  EXPECT_EQ(CountryCodeOfEntry("ohne Klammer"), 43);
  EXPECT_EQ(CountryCodeOfEntry(""), 43);
}

TEST(PageValues, SlipTextsKeepTwoLines) {
  struct Case {
    const char* running;
    const char* line1;
    const char* line2;
  } cases[] = {{"Sparkasse\n", "Sparkasse", ""},
               {"  Sparkasse \r\n Wien\n", "Sparkasse", "Wien"},
               {"a\nb\nc\n", "a", "b"},
               {"", "", ""}};
  for (const Case& c : cases) {
    // The result has two lines whatever comes in: blanks and carriage returns at the ends are cut,
    // a third line is dropped and a missing one is empty.
    auto lines = SlipTextLines(c.running);
    EXPECT_EQ(lines[0], c.line1) << c.running;
    EXPECT_EQ(lines[1], c.line2) << c.running;
  }
  // The stored break is the two characters backslash and n. An empty second line adds nothing, but
  // the break after the first stays even when both are empty.
  EXPECT_EQ(SlipTextValue("Sparkasse", ""), "Sparkasse\\n");
  EXPECT_EQ(SlipTextValue("", ""), "\\n");
}

TEST(PageValues, ReceiptTemplateAsStored) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Betrag = 10 EUR  \n  Danke  ", "Betrag \u00BF 10 EUR\\nDanke\\n"},
      {"", "\\n"},
      // A final line break ends the last line; it adds none, so the value stays as it was.
      {"Betrag\r\nDanke\r\n", "Betrag\\nDanke\\n"},
      {"\n\nHiermit ===.", "\\n\\nHiermit \u00BF\u00BF\u00BF.\\n"},
  };
  // Lines are trimmed, an equals sign becomes U+00BF, and a line ends with a written-out \n. Three
  // equals signs give three such characters, so the length of the text is kept.
  for (const auto& [typed, stored] : cases) EXPECT_EQ(ReceiptTemplateValue(typed), stored);
}

TEST(PageValues, DunningStageLists) {
  EXPECT_EQ(DunningStageValue("14", "5.00", "mahn1.txt"), "14,5.00,mahn1.txt");
  EXPECT_EQ(DunningStageValue("45", "0", "mahn2.txt"), "45,0,mahn2.txt");
  // An empty file name still leaves its comma, so the list keeps three parts.
  EXPECT_EQ(DunningStageValue("0", "0.0", ""), "0,0.0,");
  // A decimal comma stays one element of the list.
  EXPECT_EQ(DunningStageValue("14", "5,50", "mahn1.txt"), "14,5.50,mahn1.txt");
}

TEST(PageValues, MailInterfaceRadioMap) {
  const std::pair<int, int> codeToRadio[] = {{0, 1}, {1, 0}, {2, 2}, {7, 0}};
  // Codes 0 and 1 swap places as radio positions. An unknown code such as 7 shows position 0,
  // which is then stored as 1.
  for (auto [code, radio] : codeToRadio) EXPECT_EQ(MailInterfaceRadio(code), radio) << code;
  const std::pair<int, int> radioToCode[] = {{0, 1}, {1, 0}, {2, 2}, {-1, 1}};
  for (auto [radio, code] : radioToCode) EXPECT_EQ(MailInterfaceCode(radio), code) << radio;
}

TEST(PageValues, CopyDocumentBits) {
  auto loaded = CopyDocumentSwitches(8);
  EXPECT_EQ(loaded, (std::array<int, 4>{0, 0, 0, 1}));
  loaded[0] = loaded[2] = 1;  // "Rechnungen" and "Liefersch., ..." ticked
  // Switch i stands for bit i: the loaded 8 sets the last one, and ticking the first and third
  // adds 1 and 4, which makes 13.
  EXPECT_EQ(CopyDocumentValue(loaded), 13);
  // Four switches cover the values 0 to 15, so this loop proves the round trip for the whole
  // range.
  for (int v = 0; v < 16; ++v) EXPECT_EQ(CopyDocumentValue(CopyDocumentSwitches(v)), v);
}

TEST(PageValues, ColoursAsWindowsColourValues) {
  struct Case {
    int r, g, b;
    unsigned value;
  } cases[] = {{255, 0, 0, 255}, {0, 255, 0, 65280}, {0, 0, 255, 16711680}, {18, 52, 86, 0x563412}};
  // Red sits in the lowest byte and blue in the third: 18, 52 and 86 are 0x12, 0x34 and 0x56,
  // which gives 0x563412.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorRef(c.r, c.g, c.b), c.value);
    EXPECT_EQ(ColorRefRgb(c.value), (std::array<int, 3>{c.r, c.g, c.b}));
  }
}

TEST(PageValues, SmsGatewayFieldsByService) {
  const std::set<int> all = {1212, 1142, 1143, 1147, 1144, 1145, 1146,
                             1216, 1217, 1221, 1218, 1219, 1220};
  std::set<int> letterService = all;
  letterService.erase(1142);
  letterService.erase(1216);
  EXPECT_EQ(SmsHiddenFields(0), all);
  EXPECT_EQ(SmsHiddenFields(1), letterService) << "only the sender number and its label";
  EXPECT_EQ(SmsHiddenFields(2), std::set<int>{});
  // No selection (-1) hides the same fields as service 0.
  EXPECT_EQ(SmsHiddenFields(-1), all);
}

TEST(PageValues, ColumnsAppendAfterAComma) {
  EXPECT_EQ(AppendColumn("ORT", "PLZ"), "ORT,PLZ");
  EXPECT_EQ(AppendColumn("", "PLZ"), "PLZ");
  EXPECT_EQ(AppendColumn("GESCHLECHT", "ANREDE"), "GESCHLECHT,ANREDE");
}

TEST(PageValues, FontSizesThatGetTheWarning) {
  const std::pair<int, bool> cases[] = {{9, true}, {10, false}, {11, false}, {12, false},
                                        {13, true}, {14, true}};
  // The sizes 10 to 12 pass without a warning, both ends included.
  for (auto [points, warned] : cases) EXPECT_EQ(FontSizeNeedsWarning(points), warned) << points;
}

TEST(PageValues, LetterServiceUserNames) {
  // The check starts from reset values, so settings left by an earlier test cannot change the
  // answer.
  ResetConfigValues();
  const std::pair<const char*, bool> cases[] = {{"", true},
                                                {"9964/meier", true},
                                                {"x9964/", true},
                                                {"0000/test", true},
                                                {"meier", false},
                                                {"9964meier", false}};
  // An empty name passes. Among the others here, those with a slash after the digits pass, even
  // with a letter in front, and "9964meier" fails for want of the slash.
  for (auto [user, accepted] : cases) EXPECT_EQ(LetterServiceUserAccepted(user), accepted) << user;
}
