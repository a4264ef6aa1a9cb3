#pragma once
// Numbers as the program writes them: points in SQL and files, German amounts on paper.
#include <string>

#include "platform/Decimal.h"

namespace kalvo {

std::string LongToText(long long value);
// n decimals, point separator, half away from zero.
std::string FormatFixed(double x, int n);
// Like FormatFixed with |n|; a negative n drops trailing zeros and then a trailing point.
std::string FormatNumber(double x, int n);
inline double RoundToDecimals(double x, int n) { return RoundDecimal(x, n); }
// Whole numbers without decimals, else up to four decimals without trailing zeros.
std::string QuantityToText(double x);
// German amount: decimal comma and a point before every group of three integer digits; with
// padCount > 0 the text is preceded by padCount pad characters and has no separators.
std::string FormatAmount(double x, int n, int padCount = 0, char pad = ' ');

}  // namespace kalvo
