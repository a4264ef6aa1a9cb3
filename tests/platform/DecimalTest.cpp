#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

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

// The short texts of a grid are read without from_chars; every text must still give exactly
// what from_chars gives, down to the last bit and the sign of zero.
namespace {

// A number text as the grid holds it: now and then a sign, whole digits below wholeBound, up to
// decimalsBound - 1 decimals.
std::string GridNumberText(uint64_t& state, uint64_t wholeBound, int decimalsBound) {
  auto next = [&] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  std::string text = (next() >> 60) < 4 ? "-" : "";
  text += std::to_string((next() >> 20) % wholeBound);
  const int decimals = int((next() >> 59) % uint64_t(decimalsBound));
  if (decimals > 0) {
    text += '.';
    for (int d = 0; d < decimals; ++d) text += char('0' + (next() >> 40) % 10);
  }
  return text;
}

}  // namespace

TEST(Decimal, LeadingDecimalReadsShortTextsAsFromChars) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"2.675", 2.675},        {"-0", -0.0},           {"-0.00", -0.0},     {"+5.5 Std", 5.5},
      {"+-5", -5.0},           {"--5", 0.0},           {".5", 0.5},         {"-.25", -0.25},
      {"5.", 5.0},             {".", 0.0},             {"-", 0.0},          {"1.2.3", 1.2},
      {"1e3", 1000.0},         {"2.5E-1x", 0.25},      {"5e", 5.0},         {"0x10", 0.0},
      {"123456789012345", 123456789012345.0},          {"1234567890123456789", 1234567890123456789.0},
      {"0.1234567890123456789012345", 0.1234567890123456789012345},
      {"9007199254740993", 9007199254740992.0},        {"\t 12.50 EUR", 12.5},
  };
  for (const Case& c : cases) {
    const double v = LeadingDecimal(c.text);
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
  }
  // The decimals written are told only where the value is the double nearest to the text.
  const std::pair<const char*, int> written[] = {
      {"12.50 EUR", 2}, {"-3", 0}, {"4.", 0}, {"1e3", -1}, {"x", -1}, {"1234567890123456", -1}};
  for (const auto& [text, expected] : written) {
    int decimals = 7;
    LeadingDecimal(text, decimals);
    EXPECT_EQ(decimals, expected) << text;
  }
  // Amounts, quantities and prices as the grid holds them, against from_chars itself.
  uint64_t state = 12345;
  for (int k = 0; k < 200000; ++k) {
    const std::string text = GridNumberText(state, 100000000000ULL, 12);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double v = LeadingDecimal(text);
    ASSERT_EQ(v, expected) << text;
    ASSERT_EQ(std::signbit(v), std::signbit(expected)) << text;
  }
}

// Reading and rounding at once gives what reading and then rounding gives, bit for bit: written
// halves ("2.675", stored below the half), halves that round up, negatives, zeros, many digits.
TEST(Decimal, LeadingDecimalRoundedIsTheReadValueRounded) {
  auto same = [](const std::string& text, int n) {
    int decimals = 7, readDecimals = 7;
    const double got = LeadingDecimalRounded(text, n, decimals);
    const double want = RoundDecimal(LeadingDecimal(text, readDecimals), n);
    return got == want && std::signbit(got) == std::signbit(want) && decimals == readDecimals;
  };
  const char* texts[] = {"2.675",   "-2.675",   "1.005",     "-1.005",   "0.005",    "-0.005",
                         "0.0049",  "-0.0049",  "-0.0000",   "-0",       "0.000",    "0.125",
                         "-0.125",  "1.2345",   "9.995",     "-9.995",   "99.9951",  "0.5",
                         "-0.5",    "1.5",      "2.5",       "12.50 EUR", " +7.125", "+-5.125",
                         "1e3",     "1.25e1",   "x",         "",         "4.",       ".125",
                         "999999999999.995",    "99999999999999.5",     "0.000000000000005",
                         "0.0000000000000000000005", "-0.0000000000000000000001", "inf",
                         "1234567890123456.5", "123456789012345"};
  for (const char* text : texts)
    for (int n = 0; n <= 6; ++n) EXPECT_TRUE(same(text, n)) << text << " n=" << n;
  uint64_t state = 4711;
  auto next = [&] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
  for (int k = 0; k < 300000; ++k) {
    std::string text = GridNumberText(state, 10000000ULL, 9);
    // Often a written half of the last kept decimal.
    if (text.find('.') != std::string::npos && (next() >> 62) == 0) text.back() = '5';
    const int n = int((next() >> 61) % 6);
    ASSERT_TRUE(same(text, n)) << text << " n=" << n;
  }
}

namespace {

// |x| * 10^n rounded half away from zero, by integer arithmetic on the double's own bits:
// x = m * 2^k exactly, so the product is m * 10^n / 2^-k and its remainder tells the half.
uint64_t ExactScaledRound(double x, int n) {
  int k;
  const double f = std::frexp(std::fabs(x), &k);  // |x| = f * 2^k, f in [0.5, 1)
  if (f == 0) return 0;
  const auto m = static_cast<unsigned __int128>(std::ldexp(f, 53));
  k -= 53;
  unsigned __int128 product = m;
  for (int i = 0; i < n; ++i) product *= 10;
  if (k >= 0) return static_cast<uint64_t>(product << k);
  const int s = -k;
  if (s >= 128) return 0;  // the product lies below 2^127, less than half of 2^s
  const unsigned __int128 whole = product >> s;
  const unsigned __int128 rest = product - (whole << s);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
  return static_cast<uint64_t>(whole + (rest >= half ? 1 : 0));
}

constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// splitmix64: cheap, so the cases and not their drawing take the test's time.
struct Random {
  uint64_t state;
  uint64_t operator()() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
};

// The digits of a formatted amount as one integer: "-12.05" -> 1205.
uint64_t DigitsOf(const std::string& text) {
  uint64_t v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = v * 10 + uint64_t(c - '0');
  return v;
}

// Amounts below 1e7, exact halves (odd / 2^(n+1)), their neighbours, and decimal halves read as text
// (2.675 lies just below its half), each with a random sign and 0 to 8 decimals.
double Sample(Random& rng, int& n) {
  n = int(rng() % 9);
  const bool negative = rng() & 1;
  double x = 0;
  switch (rng() % 4) {
    case 0:  // any double from 1e-9 to 1e7
      x = std::ldexp(double(rng() >> 11) / 0x1p53, int(rng() % 53) - 29);
      break;
    case 1:  // a true half at n decimals
      x = std::ldexp(double((rng() >> 24) | 1), -(n + 1));
      break;
    case 2: {  // one step beside a true half
      const double tie = std::ldexp(double((rng() >> 24) | 1), -(n + 1));
      x = std::nextafter(tie, (rng() & 1) ? 0.0 : 1e300);
      break;
    }
    default: {  // the double nearest to a decimal half, as a typed price is stored
      char text[48];
      char* end = std::to_chars(text, text + 20, rng() % 10000000).ptr;
      *end++ = '.';
      uint64_t fraction = rng();
      for (int i = 0; i < n; ++i, fraction /= 10) *end++ = char('0' + fraction % 10);
      *end++ = '5';
      std::from_chars(text, end, x);
      break;
    }
  }
  return negative ? -x : x;
}

}  // namespace

// Rounding goes a quick way for every amount the program sees; it must give the very result of
// the exact decimal expansion, ties and near-ties included, and no negative zero.
TEST(Decimal, TheQuickRoundingAgreesWithTheExactExpansion) {
  Random rng{20261215};
  for (int i = 0; i < 20000000; ++i) {
    int n;
    const double x = Sample(rng, n);
    const uint64_t expected = ExactScaledRound(x, n);
    const double rounded = RoundDecimal(x, n);
    // The decimal result as a double: quotient of two exact doubles while the digits fit 2^53.
    const double want = expected == 0            ? 0.0
                        : expected < (1ULL << 53) ? std::copysign(double(expected) / kTens[n], x)
                                                  : rounded;
    if (rounded != want || std::signbit(rounded) != std::signbit(want)) {
      ADD_FAILURE() << std::hexfloat << x << " n=" << n << ": " << rounded << " not " << want;
      break;
    }
    const std::string text = FormatFixedExact(x, n);
    if (DigitsOf(text) != expected || (text[0] == '-') != (expected != 0 && std::signbit(x))) {
      ADD_FAILURE() << std::hexfloat << x << " n=" << n << ": " << text;
      break;
    }
    // Both at once, and the text of the rounded value is the text of the value.
    if (i % 16 == 0) {
      std::string both;
      const double value = RoundDecimalText(x, n, both);
      if (both != text || value != rounded || std::signbit(value) != std::signbit(rounded) ||
          FormatFixedExact(rounded, n) != text) {
        ADD_FAILURE() << std::hexfloat << x << " n=" << n << ": " << both << " " << value;
        break;
      }
    }
    if (i % 1024 == 0 && text != FormatFixedByExpansion(x, n)) {
      ADD_FAILURE() << std::hexfloat << x << " n=" << n << ": " << text << " not "
                    << FormatFixedByExpansion(x, n);
      break;
    }
  }
  EXPECT_EQ(FormatFixedExact(-0.0, 2), "0.00");
  EXPECT_FALSE(std::signbit(RoundDecimal(-0.004, 2)));
  EXPECT_FALSE(std::signbit(RoundDecimal(-0.0, 0)));
  // Beyond the quick way's range the expansion still answers.
  EXPECT_EQ(FormatFixedExact(1e300, 0), FormatFixedByExpansion(1e300, 0));
  EXPECT_EQ(FormatFixedExact(0.5, 30), FormatFixedByExpansion(0.5, 30));
}

// The written text at its edges: no digit before the point, zero decimals, zeros after the
// point, a sign only for a non-zero result, the largest scaled values.
TEST(Decimal, FormattedTextAtItsEdgesIsTheExpansionsText) {
  const struct {
    double x;
    int n;
  } cases[] = {{0.0, 0},    {-0.0, 0},   {0.4, 0},     {-0.4, 0},     {0.5, 0},  {-0.5, 0},
               {9.5, 0},    {-0.0, 2},   {-0.004, 2},  {-0.005, 2},   {0.05, 2}, {0.055, 3},
               {1e-22, 22}, {-7e-23, 22}, {0.015, 2},  {2.675, 2},    {-2.675, 2},
               {99.995, 2}, {-99.995, 2}, {0x1p52 - 1, 0}, {0x1p52 - 0.5, 0}, {4503599627.3704995, 6},
               {123456789.125, 2}, {1e15 + 0.5, 0}, {12.5, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixedExact(c.x, c.n), FormatFixedByExpansion(c.x, c.n)) << c.x << " n=" << c.n;
    std::string text;
    RoundDecimalText(c.x, c.n, text);
    EXPECT_EQ(text, FormatFixedByExpansion(c.x, c.n)) << c.x << " n=" << c.n;
  }
}
