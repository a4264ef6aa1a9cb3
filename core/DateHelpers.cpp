/*
 * Converts dates between packed integers and German text and does calendar arithmetic on them.
 * Dates are split by division, and input that fails the checks becomes an empty text or 0.
 * AddDaysToDate goes through day numbers: DaysFromCivil turns a date into a count from 1 January
 * 1970 and CivilFromDays turns it back. Long and short month names come from Config(), so output
 * and the parsing of full names follow the configuration.
 */
#include "core/DateHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// A date read as its magnitude; the smallest int, which has no positive counterpart, as 0 (no date).
int AbsDate(int date) { return date == std::numeric_limits<int>::min() ? 0 : std::abs(date); }

// The day is checked against 31 for every month, not against the month's length.
bool ValidParts(int date, int minYear, int maxYear) {
  int y = date / 10000, m = date / 100 % 100, d = date % 100;
  return y >= minYear && y <= maxYear && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

std::string Printf(const char* fmt, auto... args) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

}  // namespace

bool IsValidDate(int date) { return ValidParts(AbsDate(date), 1900, 2200); }

int DaysInMonth(int year, int month) {
  // month must be 1..12, as it indexes the table unchecked. By the leap rule 2000 has 29 days in
  // February, 1900 has 28.
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Howard Hinnant's days-from-civil: exact proleptic Gregorian day numbers.
long long DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day comes last.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year: 1 March gives 0, 1 April gives (153 + 2) / 5 = 31.
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int CivilFromDays(long long z) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = unsigned(z - era * 146097);
  // The corrections take out the leap days before dividing by 365, so the last day of a leap year
  // stays in its year.
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = (long long)yoe + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March: 0 is March, 10 is January. The next line gives January and February back
  // to the following calendar year.
  unsigned m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  return int(y * 10000 + m * 100 + d);
}

void GetNowDateTime(int& date, int& time) {
  LocalDateTime now = Clock::Now();
  date = now.Date();
  time = now.Time();
}

std::string FormatDateTimeStamp(int date, int time) {
  date = AbsDate(date);
  if (!ValidParts(date, 1900, 2200)) return {};
  return Printf("%02d.%02d.%04d %02d:%02d:%02d", date % 100, date / 100 % 100, date / 10000,
                time / 10000, time / 100 % 100, time % 100);
}

std::string GetMonthName(int monthOrDate) {
  // Values above 1899 are read as dates: 20260314 / 100 % 100 gives 3.
  int m = monthOrDate > 1899 ? monthOrDate / 100 % 100 : monthOrDate;
  if (m < 1 || m > 12) return {};
  return Config().monthNamesLong[m - 1];
}

std::string FormatDateText(int date, int time) {
  if (date >= 1 && date <= 12) return GetMonthName(date);
  date = AbsDate(date);
  if (!ValidParts(date, 1900, 2200)) return {};
  int y = date / 10000, m = date / 100 % 100, d = date % 100;
  std::string s = Config().DATUMFORMAT != 0
                      ? Printf("%d. %d. %04d", d, m, y)
                      : Printf("%d. ", d) + Config().monthNamesShort[m - 1] + Printf(" %04d", y);
  // Midnight is 0 and so counts as no time; 93005 appends " 09:30".
  if (time > 0) s += Printf(" %02d:%02d", time / 10000, time / 100 % 100);
  return s;
}

// Counts from the first of the month, so any excess carries over: 20260131 plus 1 is 1 January +
// 30 + 1 days, giving 20260201.
int AddDaysToDate(int date, int days) {
  if (date == 0) return 0;
  int y = date / 10000, m = date / 100 % 100, d = date % 100;
  if (y < 1960 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
  // Calendar days, not 24-hour steps: the end of daylight-saving time must not lose a day.
  return CivilFromDays(DaysFromCivil(y, m, 1) + (d - 1) + days);
}

int ParseMonthText(std::string_view text) {
  long long v = LeadingInteger(text);
  // A number outside 1..12 is not rejected here: it falls through to the names and is returned at
  // the end, so callers must check the range.
  if (v >= 1 && v <= 12) return int(v);
  static const struct {
    const char* a;
    const char* b;
    int month;
  } kParts[] = {{"JÄN", "JAN", 1}, {"FEB", nullptr, 2},  {"MÄR", "MAE", 3}, {"APR", nullptr, 4},
                {"MAI", nullptr, 5}, {"JUN", nullptr, 6}, {"JUL", nullptr, 7}, {"AUG", nullptr, 8},
                {"SEP", nullptr, 9}, {"OKT", nullptr, 10}, {"NOV", nullptr, 11}, {"DEZ", "DEC", 12}};
  std::string up = ToUpperLatin1(text);
  for (const auto& p : kParts) {
    if (up.find(p.a) != std::string::npos || (p.b && up.find(p.b) != std::string::npos))
      return p.month;
  }
  return int(v);
}

int ParseDateText(std::string_view text) {
  // Characters are counted, not UTF-8 bytes, so "März" has four. Shorter texts could occur in
  // several month names.
  if (Cp1252Length(text) >= 4) {
    for (int m = 0; m < 12; ++m)
      if (Config().monthNamesLong[m].find(text) != std::string::npos) return m + 1;
  }
  long long whole = LeadingInteger(text);
  // A number this large is taken as a finished YYYYMMDD value and returned without checking month
  // or day.
  if (whole > 20000000) return int(whole);
  long long day = whole;
  if (day < 1 || day > 31) return 0;
  // In Cp1252 each character is one byte, so taking the last four cannot cut through an umlaut.
  std::string bytes = Utf8ToCp1252(text);
  std::string last4 = bytes.size() >= 4 ? bytes.substr(bytes.size() - 4) : bytes;
  long long year = LeadingInteger(last4);
  if (year < 1900 || year > 2100) return 0;
  size_t sep = text.find_first_of(".,- ");
  if (sep == std::string_view::npos) return 0;
  // Trimmed before the next separator is sought, or the blank after "14." would end the month at
  // once. "14. März 2026" leaves "März 2026", then "März", and gives 20260314.
  std::string rest = Trim(text.substr(sep + 1));
  size_t cut = rest.find_first_of(".,- ");
  if (cut != std::string::npos) rest = rest.substr(0, cut);
  int month = ParseMonthText(rest);
  if (month < 1 || month > 12) return 0;
  return int(year * 10000 + month * 100 + day);
}

}  // namespace kalvo
