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
