/*
 * Pins down rounding and the text forms of numbers, with a point for plain numbers and German
 * separators for amounts.
 */
#include <gtest/gtest.h>

#include "core/NumberText.h"

using namespace kalvo;

TEST(NumberText, FormatNumberAndQuantity) {
  // Negative decimals mean at most that many, with trailing zeros dropped; positive ones are kept
  // in full.
  EXPECT_EQ(FormatNumber(2.5, -2), "2.5");
  EXPECT_EQ(FormatNumber(2.5, 2), "2.50");
  EXPECT_EQ(FormatNumber(0.0, -2), "0");
  EXPECT_EQ(FormatNumber(3.0, -4), "3");
  EXPECT_EQ(FormatNumber(-0.125, -2), "-0.13");
  EXPECT_EQ(FormatNumber(120.0, -2), "120") << "only fraction zeros go";
  EXPECT_EQ(QuantityToText(2.5), "2.5");
  EXPECT_EQ(QuantityToText(3.0), "3");
  EXPECT_EQ(QuantityToText(1.23456), "1.2346");
  EXPECT_EQ(LongToText(-42), "-42");
  EXPECT_EQ(FormatFixed(1.5, 0), "2");
}

TEST(NumberText, RoundToDecimals) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(RoundToDecimals(-0.125, 2), -0.13);
  // 2.675 has no exact binary form and is stored slightly below, so it rounds down; 0.125 is exact
  // and rounds away from zero.
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.675, 2), 2.67);
}

TEST(NumberText, FormatAmountGroupsEveryThreeDigits) {
  struct Case {
    double x;
    int n, pad;
    char c;
    const char* text;
  } cases[] = {
      {-1234.5, 2, 0, ' ', "-1.234,50"},
      {5, 2, 3, '*', "***5,00"},
      {1234567.891, 2, 0, ' ', "1.234.567,89"},
      {1234567890, 2, 0, ' ', "1.234.567.890,00"},
      {999.999, 2, 0, ' ', "1.000,00"},
      {123, 0, 0, ' ', "123"},
      {1234, 0, 0, ' ', "1.234"},
      {0.004, 2, 0, ' ', "0,00"},
      {-0.004, 2, 0, ' ', "0,00"},
      {100000, 2, 0, ' ', "100.000,00"},
      {1234.5, 2, 2, ' ', "  1234,50"},
  };
  // Rounding precedes grouping (999.999 gives "1.000,00"), and a nonzero pad puts that many fill
  // characters in front and drops the grouping.
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.x, c.n, c.pad, c.c), c.text) << c.x;
}
