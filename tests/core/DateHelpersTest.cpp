/*
 * Pins how dates and times packed into plain ints, YYYYMMDD and HHMMSS, are turned into German
 * texts, parsed back and moved by days. Formatting answers a bad date with an empty text, while
 * day arithmetic and parsing answer with 0. The date format comes from the shared configuration
 * and the current time from a clock the test sets, so both must be set before the call that reads
 * them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/DateHelpers.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

class DateHelpers : public kalvo::test::KalvoTest {};

TEST_F(DateHelpers, StampsAndTexts) {
  // The time loses its leading zero as an int: 90502 is read as 09:05:02.
  EXPECT_EQ(FormatDateTimeStamp(20260314, 90502), "14.03.2026 09:05:02");
  EXPECT_EQ(FormatDateTimeStamp(0, 90502), "");
  EXPECT_EQ(FormatDateTimeStamp(-20260314, 0), "14.03.2026 00:00:00");
  EXPECT_EQ(FormatDateText(20260314, 0), "14. März 2026");
  EXPECT_EQ(FormatDateText(20260105, 0), "5. Jän. 2026");
  EXPECT_EQ(FormatDateText(20260314, 143000), "14. März 2026 14:30");
  // A bare month number is accepted in place of a full date and yields its name alone.
  EXPECT_EQ(FormatDateText(3, 0), "März");
  EXPECT_EQ(FormatDateText(20261301, 0), "");
  Config().DATUMFORMAT = 1;
  EXPECT_EQ(FormatDateText(20260314, 0), "14. 3. 2026");
  EXPECT_EQ(GetMonthName(20260101), "Jänner");
  EXPECT_EQ(GetMonthName(13), "");
}

// Dates come from stores and peers as any int: the ends of the range are no dates, not faults.
TEST_F(DateHelpers, TheEndsOfTheIntRangeAreNoDates) {
  // INT_MIN has no positive counterpart in an int, so code that drops a date's sign must not
  // simply negate it.
  for (int date : {INT_MIN, INT_MIN + 1, INT_MAX, -1}) {
    EXPECT_EQ(FormatDateText(date, 0), "") << date;
    EXPECT_EQ(FormatDateText(date, 143000), "") << date;
    EXPECT_EQ(FormatDateTimeStamp(date, 0), "") << date;
    EXPECT_FALSE(IsValidDate(date)) << date;
  }
}

TEST_F(DateHelpers, AddDaysCountsCalendarDays) {
  struct Case {
    int date, days, result;
  } cases[] = {
      {20261025, 1, 20261026},   // end of daylight-saving time in Vienna
      {20260329, 1, 20260330},   // its start
      {20260131, 1, 20260201},   {20261231, 1, 20270101}, {20240228, 1, 20240229},
      {20260301, -1, 20260228},  {20260430 + 1, 0, 20260501},  // day 31 of April counts on
      {19591231, 1, 0},          {0, 5, 0},               {20261301, 1, 0},
      {20260115, 30, 20260214},  {20260115, -365, 20250115},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AddDaysToDate(c.date, c.days), c.result) << c.date << "+" << c.days;
}

TEST_F(DateHelpers, ParseDateTextRoundTripsTheDateTexts) {
  struct Case {
    const char* text;
    int date;
  } cases[] = {
      {"14.3.2026", 20260314}, {"14. März 2026", 20260314}, {"20260314", 20260314},
      {"März", 3},             {"32.1.2026", 0},            {"1-Dez-2026", 20261201},
      {"5. Jän. 2026", 20260105}, {"14.3.1899", 0},         {"", 0},
      {"14 MAE 2026", 20260314},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateText(c.text), c.date) << c.text;
  EXPECT_EQ(ParseDateText(FormatDateText(20261224, 0)), 20261224);
}

TEST_F(DateHelpers, ParseMonthText) {
  EXPECT_EQ(ParseMonthText("12"), 12);
  EXPECT_EQ(ParseMonthText("jän"), 1);
  EXPECT_EQ(ParseMonthText("Dec"), 12);
  EXPECT_EQ(ParseMonthText("Juli"), 7);
  EXPECT_EQ(ParseMonthText("xyz"), 0);
  // Digits pass through without a range check, so 40 comes back as 40 and the caller has to test
  // for 1 to 12.
  EXPECT_EQ(ParseMonthText("40"), 40);
}

TEST_F(DateHelpers, NowComesFromTheClock) {
  FixClock(20261215, 83000);
  int d, t;
  GetNowDateTime(d, t);
  EXPECT_EQ(d, 20261215);
  EXPECT_EQ(t, 83000);
}
