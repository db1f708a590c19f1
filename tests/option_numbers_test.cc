#include "launcher/option_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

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

}  // namespace
