#pragma once
// Dates are YYYYMMDD integers, times HHMMSS integers; 0 means none.
#include <string>
#include <string_view>

namespace kalvo {

void GetNowDateTime(int& date, int& time);
// "%02d.%02d.%04d %02d:%02d:%02d"; empty for an invalid date.
std::string FormatDateTimeStamp(int date, int time);
// "14. März 2026" (or "14. 3. 2026" with DATUMFORMAT), with " HH:MM" when time > 0; a value
// 1..12 gives the month's long name.
std::string FormatDateText(int date, int time = 0);
// Long month name of a month 1..12 or of a date above 1899.
std::string GetMonthName(int monthOrDate);
// The date n calendar days later (n may be negative); 0 for an invalid date or a year before 1960.
int AddDaysToDate(int date, int days);
// "14.3.2026", "14. März 2026", "20260314", or a month name alone (its number).
int ParseDateText(std::string_view text);
// Month named by a number 1..12 or an abbreviation ("Jän", "MAE", "Dec", ...), else the
// text's decimal value.
int ParseMonthText(std::string_view text);

// Calendar helpers shared by the date code.
bool IsValidDate(int date);
int DaysInMonth(int year, int month);
long long DaysFromCivil(int year, int month, int day);
int CivilFromDays(long long days);  // YYYYMMDD

}  // namespace kalvo
