/*
 * Checks that scrambled passwords can be read back, and how over-long, malformed and plain values
 * are treated.
 */
#include <gtest/gtest.h>

#include "core/PasswordScrambler.h"
#include "platform/Cp1252.h"

using namespace kalvo;

TEST(PasswordScrambler, RoundTripsOneToHundredBytesWithUmlautsAndEuro) {
  const char* alphabet[] = {"a", "Z", "9", "ä", "€", "ß", "!", "=", ";", "{", "}", "\xC2\xBF"};
  for (size_t n = 1; n <= 100; ++n) {
    std::string pw;
    // Steps of 5 through 12 entries reach every entry before repeating.
    for (size_t i = 0; i < n; ++i) pw += alphabet[(n * 7 + i * 5) % 12];
    auto stored = StoredPasswordForm(pw);
    ASSERT_TRUE(stored) << n;
    std::string bytes = Utf8ToCp1252(*stored);
    // Each character is one byte in Cp1252 and becomes two hex digits; three bytes of end mark
    // follow.
    ASSERT_EQ(bytes.size(), 2 * n + 3);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x21\xBF\x21");
    EXPECT_EQ(PasswordFromStoredValue(*stored), pw) << n;
  }
}

TEST(PasswordScrambler, LimitsAndPlainValues) {
  EXPECT_EQ(ScramblePassword(""), "");
  EXPECT_EQ(ScramblePassword(std::string(101, 'x')), "");
  EXPECT_FALSE(StoredPasswordForm(std::string(101, 'x'))) << "too long is reported, not blanked";
  EXPECT_EQ(*StoredPasswordForm(""), "");
  EXPECT_EQ(UnscramblePassword("zz"), "");
  EXPECT_EQ(UnscramblePassword(std::string(202, 'a')), "");
  // Without the end mark a value is taken as plain text.
  EXPECT_EQ(PasswordFromStoredValue("geheim"), "geheim");
  std::string a = ScramblePassword("abcd"), b = ScramblePassword("abXd");
  // Four digits cover the unchanged "ab".
  EXPECT_EQ(a.substr(0, 4), b.substr(0, 4));
  EXPECT_NE(a.substr(4), b.substr(4)) << "a change scrambles from its position on";
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}
