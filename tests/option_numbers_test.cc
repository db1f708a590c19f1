#include "launcher/option_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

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

// glibc's strtod rounds correctly; on texts that are wholly a number of the
// option's grammar it gives the same double, once d is spelled e.
float referenceClock(std::string text) {
  for (char &c : text)
    if (c == 'd' || c == 'D') c = 'e';
  double value = strtod(text.c_str(), nullptr);
  float rounded = static_cast<float>(value);
  return value >= 3.0 && rounded <= 24.0f ? rounded : 0.0f;
}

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

// The exact decimal expansion of n / 2^shift, for shift up to 59.
std::string exactDecimal(std::uint64_t n, int shift) {
  std::uint64_t mask = (std::uint64_t{1} << shift) - 1, fraction = n & mask;
  std::string text = std::to_string(n >> shift);
  if (fraction != 0) text += '.';
  while (fraction != 0) {
    fraction *= 10;  // below 2^63: the fraction is below 2^59
    text += static_cast<char>('0' + (fraction >> shift));
    fraction &= mask;
  }
  return text;
}

// The hardest texts for a correctly rounded conversion: each exact midpoint
// between two adjacent doubles whose singles differ, and each double that
// is itself halfway between two singles, so that the second rounding ties.
// Around 3 and 24 and at the powers of two between, and at random singles.
std::vector<std::string> hardClockTexts() {
  std::vector<float> singles;
  for (float bound : {3.0f, 4.0f, 8.0f, 16.0f, 24.0f}) {
    float below = bound, above = bound;
    for (int i = 0; i < 40; i++) {
      singles.push_back(below = nextafterf(below, 0.0f));
      singles.push_back(above);
      above = nextafterf(above, 100.0f);
    }
  }
  std::mt19937 random(5220);
  for (int i = 0; i < 1500; i++) singles.push_back(std::uniform_real_distribution<float>(2.9f, 24.1f)(random));

  std::vector<std::string> texts;
  for (float single : singles) {
    // The midpoint between this single and the next, exactly, as a double.
    double midpoint = (static_cast<double>(single) + static_cast<double>(nextafterf(single, 100.0f))) / 2;
    int exponent;
    double fraction = frexp(midpoint, &exponent);  // midpoint = fraction * 2^exponent, fraction in [0.5, 1)
    std::uint64_t mantissa = static_cast<std::uint64_t>(ldexp(fraction, 53));
    // The double itself, and the midpoints with its neighbours, as n / 2^shift;
    // and each of those one step of 2^-56 above and below, the last bit that
    // the conversion computes before it rounds.
    for (std::uint64_t n : {2 * mantissa, 2 * mantissa - 1, 2 * mantissa + 1}) {
      int shift = 54 - exponent;
      texts.push_back(exactDecimal(n, shift));
      texts.push_back(exactDecimal((n << (56 - shift)) + 1, 56));
      texts.push_back(exactDecimal((n << (56 - shift)) - 1, 56));
    }
  }
  return texts;
}

// One text and the same value, or one just above or below, spelled otherwise.
std::vector<std::string> variants(const std::string &exact) {
  size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + (point == std::string::npos ? "" : exact.substr(point + 1));
  std::string fraction = point == std::string::npos ? "" : exact.substr(point + 1);
  std::string dotted = point == std::string::npos ? exact + "." : exact;
  std::string lower = exact;  // the expansions here end in a nonzero digit
  lower.back() = static_cast<char>(lower.back() - 1);
  if (lower.find('.') == std::string::npos) lower += ".";
  EXPECT_NE(exact.back(), '0') << exact;
  std::vector<std::string> out = {
      exact,
      dotted + "000001",                // one unit above in a far digit
      lower + "999999",                 // one below
      "000" + exact,                    // leading zeros
      "0." + digits + "e" + std::to_string(point == std::string::npos ? exact.size() : point),
      digits + "D-" + std::to_string(fraction.size()),
  };
  // Zeros up to the 60th fraction digit and past it, then one nonzero digit:
  // what decides lies beyond the digits that are held exactly.
  for (size_t length : {59u, 60u, 61u, 75u})
    if (fraction.size() < length) out.push_back(dotted + std::string(length - fraction.size(), '0') + "1");
  out.push_back(dotted + std::string(70, '0'));
  return out;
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

// Decimal fractions of the same length (a point and digits each), added.
std::string addFractions(std::string a, const std::string &b) {
  int carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] == '.') continue;
    int sum = (a[i] - '0') + (b[i] - '0') + carry;
    a[i] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  return a;
}

// The conversion keeps 60 fraction digits in four limbs of 15 and takes 56
// bits out of them; what is left in the limbs decides a tie in the first 56
// bits. Each tie between two doubles beside a single-precision midpoint,
// plus m * 2^(11 + 15k) * 10^(-15(k+1)) * 2^-56: past the 56 bits that
// leaves m * 2^(11 + 15k) * 10^(-15(k+1)), in limb k alone, from a text of
// 60 fraction digits. (A remainder in the last limb alone would need a
// multiple of 2^56 there, more than 15 digits hold.)
TEST(ClockArgument, DecidesTiesByARemainderInOneLimb) {
  int checked = 0;
  for (const std::string &exact : hardClockTexts()) {
    size_t point = exact.find('.');
    if (point == std::string::npos || exact.size() - point - 1 < 50) continue;  // only the 2^-56 ties
    std::string tie = exact + std::string(60 - (exact.size() - point - 1), '0');
    for (int limb = 0; limb < 3; limb++)
      for (std::uint64_t m : {1u, 3u, 125u}) {
        std::string r = exactDecimal(m << (11 + 15 * limb), 56);  // "0.", then its digits
        std::string remainder =
            std::string(point, '0') + "." + std::string(15u * static_cast<size_t>(limb + 1), '0') + r.substr(2);
        remainder.resize(tie.size(), '0');
        ASSERT_EQ(remainder.size() - point - 1, 60u) << r;
        std::string text = addFractions(tie, remainder);
        for (const std::string &t : {text, text + "1", text + std::string(20, '0') + "7"}) {
          ASSERT_EQ(bitsOf(clockArgument(t.c_str())), bitsOf(referenceClock(t))) << t;
          checked++;
        }
      }
  }
  EXPECT_GT(checked, 10000);
  // The measured case: a remainder of 2048 * 10^-15 * 2^-56 left in the first limb.
  EXPECT_EQ(bitsOf(clockArgument("8.000002384185791903803419700153654048335738480091094970703125")), 0x41000003u);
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
