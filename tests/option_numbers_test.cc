// The option values as numbers: -W's and -l's integers, which wrap modulo
// 2^32, and the clock, against glibc's correctly rounded strtod on the
// hardest texts there are (tests/clock_texts: the exact expansions of the
// doubles halfway between two singles around 3, 4, 8, 16 and 24 and at
// random singles between, and of the midpoints beside them, one unit off in
// a far digit, in exponent form and padded past the digits that the
// conversion holds exactly), shared with scripts/mutate --search.
#include "launcher/option_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/clock_texts.h"

namespace {

struct IntegerCase {
  const char *text;
  std::int32_t value;
};

void PrintTo(const IntegerCase &c, std::ostream *out) { *out << c.text; }

class IntegerArgumentTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerArgumentTest, ReadsTheLeadingInteger) {
  EXPECT_EQ(integerArgument(GetParam().text), GetParam().value) << GetParam().text;
}

const IntegerCase integerCases[] = {
    {"2", 2},
    {"+4", 4},
    {"-1", -1},
    {"3x", 3},
    {"x", 0},
    {"", 0},
    {"-", 0},
    {"+", 0},
    {"--1", 0},
    {"+-1", 0},
    {"- 1", 0},
    {" \t\n\v\f\r7", 7},
    {"0x10", 0},
    {"007", 7},
    {"1.9", 1},
    {"2147483647", 2147483647},
    {"2147483648", INT32_MIN},
    {"4294967295", -1},
    {"4294967298", 2},
    {"-4294967297", -1},
    {"99999999999999999999", 1661992959},
    {"\xb2", 0},  // a superscript two in Latin-1 is no digit
    // White space is blank, tab, line feed, vertical tab, form feed and
    // carriage return, and nothing either side of them.
    {"\b7", 0},
    {"\x0e" "7", 0},
    {"\x1f" "7", 0},
    {"\x85" "7", 0},
    {"\xa0" "7", 0},
    {"/7", 0},
    {":7", 0},
    {"9/", 9},
    {"9:", 9},
};

INSTANTIATE_TEST_SUITE_P(Texts, IntegerArgumentTest, testing::ValuesIn(integerCases));


struct ClockCase {
  const char *text;
  float mhz;
};

void PrintTo(const ClockCase &c, std::ostream *out) { *out << c.text; }

class ClockArgumentTest : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockArgumentTest, TakesOnlyAcceptableFrequencies) {
  EXPECT_EQ(bitsOf(clockArgument(GetParam().text)), bitsOf(GetParam().mhz)) << GetParam().text;
}

const ClockCase clockCases[] = {
    {"14.7456", 14.7456f},
    {"14.7456MHz", 14.7456f},
    {"3", 3.0f},
    {"24", 24.0f},
    {"12", 12.0f},
    {" 12", 12.0f},
    {" \t\n\v\f\r12", 12.0f},
    {"+12", 12.0f},
    {"-12", 0.0f},
    {"-0", 0.0f},
    {"0", 0.0f},
    {"abc", 0.0f},
    {"", 0.0f},
    {"nan", 0.0f},
    {"inf", 0.0f},
    {"0x10", 0.0f},  // only the 0 is a number
    {"1d1", 10.0f},
    {"1D+1", 10.0f},
    {"1.5e1", 15.0f},
    {"1.5E+1", 15.0f},
    {"150e-1", 15.0f},
    {"150d-1", 15.0f},
    {"5e", 5.0f},    // an exponent needs digits; the e is trailing text
    {"5e+", 5.0f},
    {"5d-x", 5.0f},
    {"5.", 5.0f},    // a point needs fraction digits
    {"5.x", 5.0f},
    {"5.e1", 5.0f},
    {".5e1", 0.0f},  // digits must come before the point
    {"+.5e1", 0.0f},
    {"12,5", 12.0f},
    {"0000000000000000000012.5", 12.5f},
    {"12.50000000000000000000000000000000000000000000000000000000000000000001", 12.5f},
    {"0.000000000000000000000000000012e30", 12.0f},
    {"1200000000000000000000000000000e-29", 12.0f},
    {"3e1000000000000000000000", 0.0f},
    {"3e-1000000000000000000000", 0.0f},
    {"100", 0.0f},
    {"99.9", 0.0f},
    {"2.99", 0.0f},
    {"0.3e1", 3.0f},
    {"24.0000005", 24.0f},      // its nearest single is 24.0
    {"24.000001", 0.0f},        // its nearest single is above 24.0
    {"2.9999999999", 0.0f},     // below 3.0 before rounding to single
    {"2.99999999999999999999", 3.0f},  // rounds to 3.0 already in double
    // The double halfway below 3.0, exactly: ties to even, which is 3.0.
    {"2.9999999999999997779553950749686919152736663818359375", 3.0f},
    // Just below that halfway point, decided past the 56th digit.
    {"2.99999999999999977795539507496869191527366638183593749999999", 0.0f},
    {"2.9999999999999997779553950749686919152736663818359375000000001", 3.0f},
    // Halfway between the singles 24.0 and the next: ties to even, 24.0.
    {"24.00000095367431640625", 24.0f},
    // Just above that halfway point, but it rounds to it as a double first,
    // so the second rounding ties to even again: 24.0, not the next single.
    {"24.000000953674316406250001", 24.0f},
    {"23.99999999999999999999999", 24.0f},
    // Leading bytes: white space only, then one sign; no point or comma.
    {".5", 0.0f},
    {",12", 0.0f},
    {"\b12", 0.0f},
    {"\x0e" "12", 0.0f},
    {"\t+12", 12.0f},
    {"+-12", 0.0f},
    {"/12", 0.0f},
    {":12", 0.0f},
    {"12/", 12.0f},
    {"12:", 12.0f},
    {"1/2", 0.0f},
    // Exponents far past any range, which must not wrap to a small one:
    // 2^64, 2^64 + 1 and 2^32 + 1 would wrap to 0, 1 and 1.
    {"12e18446744073709551616", 0.0f},
    {"1.2e18446744073709551617", 0.0f},
    {"1.2e4294967297", 0.0f},
    {"1.2d+4294967297", 0.0f},
    {"120e-18446744073709551617", 0.0f},
    {"120e-4294967297", 0.0f},
    {"12e0000000000000000000000000000000000000", 12.0f},
    {"1.2e0000000000000000000000000000000000001", 12.0f},
    // Zero, however far its exponent moves the point.
    {"0e1", 0.0f},
    {"0e2", 0.0f},
    {"00e2", 0.0f},
    {"0.0e3", 0.0f},
    {"0.000e40", 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Texts, ClockArgumentTest, testing::ValuesIn(clockCases));

TEST(ClockArgument, AgreesWithCorrectRoundingNearTheBoundsAndInBetween) {
  std::mt19937_64 random(20261212);
  auto digits = [&](int count) {
    std::string s;
    for (int i = 0; i < count; i++) s += static_cast<char>('0' + random() % 10);
    return s;
  };
  const char *stems[] = {"2.9999999999999997", "3.0000000000000004", "2.999999", "3",
                         "24.00000095367431", "23.9999990463256", "24.0000009",
                         "24", "14.7456", "9.99999999999999", "0.2999999999999999",
                         "240.000009536743"};
  for (int i = 0; i < 200000; i++) {
    std::string text;
    int shape = static_cast<int>(random() % 4);
    if (shape == 0) {
      text = digits(1 + static_cast<int>(random() % 3)) + "." + digits(1 + static_cast<int>(random() % 70));
    } else {
      text = stems[random() % (sizeof stems / sizeof *stems)];
      if (text.find('.') == std::string::npos) text += ".";
      text += digits(1 + static_cast<int>(random() % 60));
    }
    if (shape == 2) text = std::string(random() % 3, '0') + text;
    if (shape == 3) {
      int shift = static_cast<int>(random() % 5) - 2;
      text += std::string(1, "eEdD"[random() % 4]) + std::to_string(shift);
      // Move the point back the same way, so the value stays near the stem.
      size_t point = text.find('.');
      text.erase(point, 1);
      long long newPoint = static_cast<long long>(point) - shift;
      if (newPoint <= 0) text = "0." + std::string(static_cast<size_t>(-newPoint), '0') + text;
      else if (static_cast<size_t>(newPoint) < text.find_first_of("eEdD"))
        text.insert(static_cast<size_t>(newPoint), ".");
      else continue;
    }
    ASSERT_EQ(bitsOf(clockArgument(text.c_str())), bitsOf(referenceClock(text))) << text;
  }
}

TEST(ClockArgument, RoundsTheHardestTextsCorrectly) {
  int checked = 0, ties = 0;
  for (const std::string &exact : hardClockTexts()) {
    for (const std::string &text : variants(exact)) {
      ASSERT_EQ(bitsOf(clockArgument(text.c_str())), bitsOf(referenceClock(text))) << text;
      checked++;
    }
    // A tie that the first rounding leaves to even must not be broken by the second.
    ties += bitsOf(clockArgument(exact.c_str())) != bitsOf(clockArgument((exact + "1").c_str()));
  }
  EXPECT_GT(checked, 40000);
  EXPECT_GT(ties, 100);
}

// A tie in the first 56 bits decided by what is left past them in one limb
// of the 60 digits that the conversion holds (oneLimbTexts).
TEST(ClockArgument, DecidesTiesByARemainderInOneLimb) {
  int checked = 0;
  for (const std::string &text : oneLimbTexts()) {
    ASSERT_EQ(bitsOf(clockArgument(text.c_str())), bitsOf(referenceClock(text))) << text;
    checked++;
  }
  EXPECT_GT(checked, 10000);
  // The measured case: a remainder of 2048 * 10^-15 * 2^-56 left in the first limb.
  EXPECT_EQ(bitsOf(clockArgument("8.000002384185791903803419700153654048335738480091094970703125")), 0x41000003u);
  // What the search found: 16 digits, whose remainder past the 56 bits lies
  // in the first limb alone. The single-precision midpoint lies 59 * 10^-15 / 256
  // below it; a conversion that lost that remainder ties to even, 0x4040000c.
  EXPECT_EQ(bitsOf(clockArgument("3.000002980232239")), 0x4040000du);
}

TEST(ClockArgument, TheTieJustAboveTwelveGoesToEvenTwice) {
  // Halfway between two doubles, the lower of which lies halfway between
  // the singles 12.0 and the next: even, then even again.
  const char *tie = "12.00000047683715909130341970012523233890533447265625";
  EXPECT_EQ(bitsOf(clockArgument(tie)), 0x41400000u);
  std::string sticky = std::string(tie) + std::string(60 - 50, '0') + "1";  // the 61st fraction digit
  EXPECT_EQ(sticky.size() - sticky.find('.') - 1, 61u);
  EXPECT_EQ(bitsOf(clockArgument(sticky.c_str())), 0x41400001u);
}

}  // namespace
