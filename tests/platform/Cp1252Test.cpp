#include <gtest/gtest.h>

#include "platform/Cp1252.h"

using namespace kalvo;

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, GermanTextAndEuroSign) {
  struct Case {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"Jänner", "J\xE4nner"},  {"€", "\x80"},        {"Straße", "Stra\xDF" "e"},
      {"¿", "\xBF"},            {"Ö Ü ä", "\xD6 \xDC \xE4"}, {"„x“", "\x84x\x93"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
  }
}

TEST(Cp1252, UnmappableBecomesQuestionMarkAndLengthsCountBytes) {
  EXPECT_EQ(Utf8ToCp1252("a\u4E2Db"), "a?b");
  EXPECT_EQ(Cp1252Length("Jänner€"), 7u);
  EXPECT_EQ(Cp1252Truncate("Jänner", 2), "Jä");
  EXPECT_EQ(Cp1252Truncate("€€€", 2), "€€");
}

TEST(Cp1252, LettersWithCombiningMarksAreComposedFirst) {
  struct Case {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"u\u0308", "\xFC"},
      {"O\u0308ztu\u0308rk", "\xD6zt\xFCrk"},
      {"e\u0301te\u0301", "\xE9t\xE9"},
      {"a\u0308\u0301", "\xE4?"},         // the second mark has no letter of the code page
      {"q\u0308", "q?"},                  // no composed form at all
      {"Stra\xDF" "e u\u0308", "Stra\xDF" "e \xFC"},  // a stray Windows-1252 byte stays as it is
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1252, AnEditedTextIsUtf8WhenItIsValidUtf8AndWindows1252Otherwise) {
  struct Case {
    std::string bytes, utf8;
  } cases[] = {
      {"B\xC3\xBCrowelt", "Bürowelt"},
      {"\xEF\xBB\xBF" "B\xC3\xBCrowelt", "Bürowelt"},  // the byte-order mark goes
      {"B\xFCrowelt", "Bürowelt"},
      {"\x80 und \xC3\xBC", "€ und Ã¼"},  // one byte that is no UTF-8 makes the whole file 1252
      {"ASCII", "ASCII"},
      {"\xED\xA0\x80", "í\xC2\xA0\xE2\x82\xAC"},  // an encoded surrogate is no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(EditedTextToUtf8(c.bytes), c.utf8) << c.bytes;
}

// Windows editors save "Unicode" as UTF-16 with a byte-order mark: it is read as its text, not
// as a text of NULs.
TEST(Cp1252, AnEditedTextWithAUtf16ByteOrderMarkIsReadAsUtf16) {
  struct Case {
    std::string bytes, utf8;
  } cases[] = {
      {std::string("\xFF\xFE" "B\0\xFC\0r\0o\0\r\0\n\0", 14), "Büro\r\n"},
      {std::string("\xFE\xFF" "\0B\0\xFC\0r\0o", 10), "Büro"},
      {std::string("\xFF\xFE" "\xAC\x20", 4), "€"},
      {std::string("\xFF\xFE" "=\xD8\x00\xDE", 6), "\U0001F600"},  // a surrogate pair
      {std::string("\xFF\xFE" "A\0B", 5), "A"},                    // an odd last byte goes
      {std::string("\xFF\xFE", 2), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EditedTextToUtf8(c.bytes), c.utf8) << c.utf8;
}
