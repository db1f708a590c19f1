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
#include "tests/row_name.h"

namespace {

struct IntegerCase {
  const char *name;
  const char *text;
  std::int32_t value;
};

void PrintTo(const IntegerCase &c, std::ostream *out) { *out << c.text; }

class IntegerArgumentTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerArgumentTest, ReadsTheLeadingInteger) {
  EXPECT_EQ(integerArgument(GetParam().text), GetParam().value) << GetParam().text;
}

const IntegerCase integerCases[] = {
    {"two", "2", 2},
    {"plus_four", "+4", 4},
    {"minus_one", "-1", -1},
    {"digit_then_letter", "3x", 3},
    {"letter", "x", 0},
    {"empty", "", 0},
    {"minus_alone", "-", 0},
    {"plus_alone", "+", 0},
    {"two_minuses", "--1", 0},
    {"plus_minus", "+-1", 0},
    {"minus_blank", "- 1", 0},
    {"all_white_space", " \t\n\v\f\r7", 7},
    {"hex_prefix", "0x10", 0},
    {"leading_zeros", "007", 7},
    {"fraction", "1.9", 1},
    {"int32_max", "2147483647", 2147483647},
    {"int32_max_plus_1", "2147483648", INT32_MIN},
    {"uint32_max", "4294967295", -1},
    {"wraps_to_2", "4294967298", 2},
    {"minus_wraps_to_minus_1", "-4294967297", -1},
    {"twenty_nines", "99999999999999999999", 1661992959},
    {"superscript_two", "\xb2", 0},  // a superscript two in Latin-1 is no digit
    // White space is blank, tab, line feed, vertical tab, form feed and
    // carriage return, and nothing either side of them.
    {"backspace_first", "\b7", 0},
    {"x0e_first", "\x0e" "7", 0},
    {"x1f_first", "\x1f" "7", 0},
    {"x85_first", "\x85" "7", 0},
    {"no_break_space_first", "\xa0" "7", 0},
    {"slash_first", "/7", 0},
    {"colon_first", ":7", 0},
    {"slash_after", "9/", 9},
    {"colon_after", "9:", 9},
};

INSTANTIATE_TEST_SUITE_P(Texts, IntegerArgumentTest, testing::ValuesIn(integerCases), RowName());


struct ClockCase {
  const char *name;
  const char *text;
  float mhz;
};

void PrintTo(const ClockCase &c, std::ostream *out) { *out << c.text; }

class ClockArgumentTest : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockArgumentTest, TakesOnlyAcceptableFrequencies) {
  EXPECT_EQ(bitsOf(clockArgument(GetParam().text)), bitsOf(GetParam().mhz)) << GetParam().text;
}

const ClockCase clockCases[] = {
    {"typical", "14.7456", 14.7456f},
    {"with_unit", "14.7456MHz", 14.7456f},
    {"lowest", "3", 3.0f},
    {"highest", "24", 24.0f},
    {"twelve", "12", 12.0f},
    {"blank_first", " 12", 12.0f},
    {"all_white_space", " \t\n\v\f\r12", 12.0f},
    {"plus", "+12", 12.0f},
    {"minus", "-12", 0.0f},
    {"minus_zero", "-0", 0.0f},
    {"zero", "0", 0.0f},
    {"letters", "abc", 0.0f},
    {"empty", "", 0.0f},
    {"nan", "nan", 0.0f},
    {"inf", "inf", 0.0f},
    {"hex_prefix", "0x10", 0.0f},  // only the 0 is a number
    {"d_exponent", "1d1", 10.0f},
    {"capital_d_plus", "1D+1", 10.0f},
    {"e_exponent", "1.5e1", 15.0f},
    {"capital_e_plus", "1.5E+1", 15.0f},
    {"e_minus", "150e-1", 15.0f},
    {"d_minus", "150d-1", 15.0f},
    {"e_without_digits", "5e", 5.0f},    // an exponent needs digits; the e is trailing text
    {"e_plus_without_digits", "5e+", 5.0f},
    {"d_minus_letter", "5d-x", 5.0f},
    {"point_without_fraction", "5.", 5.0f},    // a point needs fraction digits
    {"point_then_letter", "5.x", 5.0f},
    {"point_then_e", "5.e1", 5.0f},
    {"point_first", ".5e1", 0.0f},  // digits must come before the point
    {"plus_point_first", "+.5e1", 0.0f},
    {"comma", "12,5", 12.0f},
    {"leading_zeros", "0000000000000000000012.5", 12.5f},
    {"far_digit", "12.50000000000000000000000000000000000000000000000000000000000000000001", 12.5f},
    {"tiny_times_huge", "0.000000000000000000000000000012e30", 12.0f},
    {"huge_times_tiny", "1200000000000000000000000000000e-29", 12.0f},
    {"exponent_huge", "3e1000000000000000000000", 0.0f},
    {"exponent_huge_negative", "3e-1000000000000000000000", 0.0f},
    {"hundred", "100", 0.0f},
    {"below_100", "99.9", 0.0f},
    {"two_point_99", "2.99", 0.0f},
    {"point_3_e1", "0.3e1", 3.0f},
    {"rounds_down_to_24", "24.0000005", 24.0f},      // its nearest single is 24.0
    {"above_24", "24.000001", 0.0f},        // its nearest single is above 24.0
    {"below_3", "2.9999999999", 0.0f},     // below 3.0 before rounding to single
    {"rounds_to_3_as_double", "2.99999999999999999999", 3.0f},  // rounds to 3.0 already in double
    // The double halfway below 3.0, exactly: ties to even, which is 3.0.
    {"halfway_below_3", "2.9999999999999997779553950749686919152736663818359375", 3.0f},
    // Just below that halfway point, decided past the 56th digit.
    {"just_below_halfway_below_3", "2.99999999999999977795539507496869191527366638183593749999999", 0.0f},
    {"just_above_halfway_below_3", "2.9999999999999997779553950749686919152736663818359375000000001", 3.0f},
    // Halfway between the singles 24.0 and the next: ties to even, 24.0.
    {"halfway_above_24", "24.00000095367431640625", 24.0f},
    // Just above that halfway point, but it rounds to it as a double first,
    // so the second rounding ties to even again: 24.0, not the next single.
    {"above_halfway_above_24", "24.000000953674316406250001", 24.0f},
    {"rounds_to_24_as_double", "23.99999999999999999999999", 24.0f},
    // Leading bytes: white space only, then one sign; no point or comma.
    {"point_alone_first", ".5", 0.0f},
    {"comma_first", ",12", 0.0f},
    {"backspace_first", "\b12", 0.0f},
    {"x0e_first", "\x0e" "12", 0.0f},
    {"tab_plus", "\t+12", 12.0f},
    {"plus_minus", "+-12", 0.0f},
    {"slash_first", "/12", 0.0f},
    {"colon_first", ":12", 0.0f},
    {"slash_after", "12/", 12.0f},
    {"colon_after", "12:", 12.0f},
    {"slash_between", "1/2", 0.0f},
    // Exponents far past any range, which must not wrap to a small one:
    // 2^64, 2^64 + 1 and 2^32 + 1 would wrap to 0, 1 and 1.
    {"exponent_2_64", "12e18446744073709551616", 0.0f},
    {"exponent_2_64_plus_1", "1.2e18446744073709551617", 0.0f},
    {"exponent_2_32_plus_1", "1.2e4294967297", 0.0f},
    {"d_exponent_2_32_plus_1", "1.2d+4294967297", 0.0f},
    {"negative_exponent_2_64_plus_1", "120e-18446744073709551617", 0.0f},
    {"negative_exponent_2_32_plus_1", "120e-4294967297", 0.0f},
    {"exponent_long_zero", "12e0000000000000000000000000000000000000", 12.0f},
    {"exponent_long_one", "1.2e0000000000000000000000000000000000001", 12.0f},
    // Zero, however far its exponent moves the point.
    {"zero_e1", "0e1", 0.0f},
    {"zero_e2", "0e2", 0.0f},
    {"two_zeros_e2", "00e2", 0.0f},
    {"zero_point_zero_e3", "0.0e3", 0.0f},
    {"zero_point_zeros_e40", "0.000e40", 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Texts, ClockArgumentTest, testing::ValuesIn(clockCases), RowName());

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
