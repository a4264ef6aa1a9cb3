#include <gtest/gtest.h>

#include "platform/Decimal.h"

using namespace kalvo;

TEST(Decimal, RoundsTheExactValueHalfAwayFromZero) {
  struct Case {
    double x;
    int n;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},   {-0.125, 2, "-0.13"}, {2.675, 2, "2.67"},  {2.5, 0, "3"},
      {-2.5, 0, "-3"},      {1.005, 2, "1.00"},   {0.0, 2, "0.00"},    {-0.001, 2, "0.00"},
      {999.995, 2, "1000.00"}, {999.985, 2, "999.99"}, {1.015, 2, "1.01"}, {9.995, 3, "9.995"}, {99.5, 0, "100"},   {1e15, 2, "1000000000000000.00"},
      {0.045, 2, "0.04"},   {1.25, 1, "1.3"},     {-1.25, 1, "-1.3"},  {12.345678, 4, "12.3457"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixedExact(c.x, c.n), c.text) << c.x << "," << c.n;
  EXPECT_DOUBLE_EQ(RoundDecimal(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(RoundDecimal(-0.125, 2), -0.13);
  EXPECT_DOUBLE_EQ(RoundDecimal(2.675, 2), 2.67);
}

TEST(Decimal, ParsingIsLocaleFreeAndStrict) {
  EXPECT_EQ(ParseDecimal("12.5"), 12.5);
  EXPECT_EQ(ParseDecimal(" -3 "), -3.0);
  EXPECT_EQ(ParseDecimal("+7"), 7.0);
  EXPECT_FALSE(ParseDecimal("12,50"));
  EXPECT_FALSE(ParseDecimal(""));
  EXPECT_FALSE(ParseDecimal("1e3x"));
  EXPECT_EQ(LeadingInteger("  42abc"), 42);
  EXPECT_EQ(LeadingInteger("-7;x"), -7);
  EXPECT_EQ(LeadingInteger("abc"), 0);
  EXPECT_DOUBLE_EQ(LeadingDecimal("3.5 Stk"), 3.5);
  EXPECT_DOUBLE_EQ(LeadingDecimal("x"), 0.0);
}

TEST(Decimal, ALeadingNumberTooLargeForADoubleIsNoZero) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12.5 Stk", 12.5},       {" -3", -3.0},        {"Stk", 0.0},  {"", 0.0},
      {"1e308", 1e308},         {"1e999", std::nullopt}, {"inf", std::nullopt},
      {std::string(400, '9'), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingDecimalChecked(c.text), c.value) << c.text;
    if (!c.value && c.text != "inf")
      EXPECT_EQ(LeadingDecimal(c.text), 0.0) << "what the plain reading makes of it";
  }
}
