// Typed amounts read the German way and the plain way alike; malformed ones are refused rather
// than read as some other number; stored number texts shown the German way.
#include <gtest/gtest.h>

#include "core/TypedAmount.h"

namespace kalvo {
namespace {

TEST(TypedAmount, GermanAndPlainFormsAreTheSameAmountAndMalformedOnesAreRefused) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"1.234,50", "1234.50"},    {"12,50", "12.50"},         {"12.50", "12.50"},
      {"1234", "1234"},           {"1.234", "1.234"},         {"1.234.567", "1234567"},
      {"1.234.567,8", "1234567.8"}, {"-1.234,50", "-1234.50"}, {" +3,5", "+3.5"},
      {",5", ".5"},               {"12,", "12."},             {"90,5g", "90.5g"},
      {"1.234,50 g", "1234.50 g"}, {"2,5 Std", "2.5 Std"},    {"12abc", "12abc"},
      {"1.23,4", nullptr},        {"12,50,3", nullptr},       {"1.2.3", nullptr},
      {"12.345.6", nullptr},      {"1,234.50", nullptr},      {"abc", nullptr},
      {"", nullptr},              {"-", nullptr},             {".,", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> stored = StoredNumberText(c.typed);
    if (c.stored) {
      ASSERT_TRUE(stored) << c.typed;
      EXPECT_EQ(*stored, c.stored) << c.typed;
    } else {
      EXPECT_FALSE(stored) << c.typed << " read as " << stored.value_or("");
    }
  }
}

TEST(TypedAmount, AnAmountFieldTakesNothingButANumber) {
  EXPECT_EQ(ReadTypedAmount(" 1.234,50 "), 1234.5);
  EXPECT_EQ(ReadTypedAmount("250,50"), 250.5);
  EXPECT_EQ(ReadTypedAmount("250.50"), 250.5);
  for (const char* refused : {"12 EUR", "1.23,4", "zwölf", ""})
    EXPECT_FALSE(ReadTypedAmount(refused)) << refused;
}

TEST(TypedAmount, TheScreenWritesStoredNumbersTheGermanWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234.50", "1.234,50"}, {"-1234567.8", "-1.234.567,8"}, {"192.00", "192,00"},
      {"0.00", "0,00"},        {"12", "12"},                   {"999", "999"},
      {"", ""},                {"-", "-"},                     {"gelöscht", "gelöscht"},
      {"1.2.3", "1.2.3"},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(ScreenNumberText(stored), shown) << stored;
  // What the screen shows reads back as what was stored.
  for (const char* stored : {"1234.50", "-0.25", "1000000"})
    EXPECT_EQ(StoredNumberText(ScreenNumberText(stored)), stored) << stored;
}

}  // namespace
}  // namespace kalvo
