// A search for a clock text that the conversion rounds otherwise than
// correctly: the hard texts of the unit tests, and families aimed at what
// each part of the conversion does. scripts/mutate --search runs it on the
// changes listed as unobservable, to put each reason to the test.
//   clock_search [RANDOM_TEXTS]
// Prints how many texts it tried; on the first that disagrees with the
// reference, prints it and exits with 1.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "launcher/option_numbers.h"
#include "tests/clock_texts.h"

namespace {

long long tried = 0;

void check(const std::string &text) {
  tried++;
  if (bitsOf(clockArgument(text.c_str())) == bitsOf(referenceClock(text))) return;
  printf("told apart by %s: 0x%08x, not 0x%08x\n", text.c_str(), bitsOf(clockArgument(text.c_str())),
         bitsOf(referenceClock(text)));
  exit(1);
}

// The fraction's digits of a text with a point.
size_t fractionDigits(const std::string &text) {
  size_t point = text.find('.');
  return point == std::string::npos ? 0 : text.size() - point - 1;
}

// Each hard text cut at every fraction length, as it stands and one unit
// up in its last digit: last limbs of every length, the limb bounds.
void truncations(const std::string &exact) {
  size_t point = exact.find('.');
  if (point == std::string::npos) return;
  for (size_t length = 1; length <= fractionDigits(exact); length++) {
    std::string cut = exact.substr(0, point + 1 + length);
    check(cut);
    if (cut.back() != '9') {
      cut.back() = static_cast<char>(cut.back() + 1);
      check(cut);
    }
  }
}

// Each hard text held to 60 digits, with what lies past them and in its
// limbs changed: a digit at each place from the 61st to the 80th (what no
// limb holds), and each limb in turn made exactly 1.
void pastTheLimbs(const std::string &exact) {
  size_t point = exact.find('.');
  if (point == std::string::npos || fractionDigits(exact) > 60) return;
  std::string held = exact + std::string(60 - fractionDigits(exact), '0');
  for (size_t place = 61; place <= 80; place++)
    for (char digit : {'1', '5', '9'}) check(held + std::string(place - 61, '0') + digit);
  for (size_t limb = 0; limb < 4; limb++) {
    std::string one = held;
    one.replace(point + 1 + 15 * limb, 15, "000000000000001");
    check(one);
    check(one + "1");
  }
}

// The same values with the point moved by an exponent, with leading zeros,
// and far exponents at the saturation bound.
void exponents(const std::string &exact) {
  size_t point = exact.find('.');
  if (point == std::string::npos) return;
  std::string digits = exact.substr(0, point) + exact.substr(point + 1);
  for (size_t zeros : {0u, 1u, 14u, 15u, 16u, 59u, 60u, 61u}) {
    std::string shifted = "0." + std::string(zeros, '0') + digits;
    check(shifted + "e" + std::to_string(point + zeros));
    check(shifted + "D+" + std::to_string(point + zeros));
  }
}

}  // namespace

int main(int argc, char **argv) {
  long long randomTexts = argc > 1 ? strtoll(argv[1], nullptr, 10) : 1000000;
  std::vector<std::string> hard = hardClockTexts();
  for (const std::string &exact : hard) {
    for (const std::string &text : variants(exact)) check(text);
    truncations(exact);
    pastTheLimbs(exact);
    exponents(exact);
  }
  for (const std::string &text : oneLimbTexts()) check(text);

  // Values below 1 and 100 or more, and exponents at and past the bound at
  // which the conversion stops counting.
  for (const char *text : {"0.9999999999999999999e1", "0.3e1", "0.29999999999999999999e1", "0.5", "0.03e2",
                           "99.99999999999999", "100", "240e-1", "3e999999999", "3e1000000000", "3e1000000001",
                           "3e-999999999", "3e-1000000000", "0.3e999999999", "0.3e1000000000", "30e-1000000000"})
    check(text);
  for (int zeros = 1; zeros < 400; zeros++) {
    std::string text = "0." + std::string(static_cast<size_t>(zeros), '0') + "12";
    check(text + "e" + std::to_string(zeros + 1));
    check(text + "e" + std::to_string(zeros + 2));
  }

  // Random exact midpoints between adjacent doubles in 3 to 24, where the
  // first rounding ties, and random digits of every length.
  std::mt19937_64 random(7541);
  for (long long i = 0; i < randomTexts; i++) {
    double value = std::uniform_real_distribution<double>(3.0, 24.0)(random);
    int exponent;
    double fraction = frexp(value, &exponent);
    std::uint64_t mantissa = static_cast<std::uint64_t>(ldexp(fraction, 53));
    check(exactDecimal(2 * mantissa + 1, 54 - exponent));
    std::string text = std::to_string(3 + random() % 22) + ".";
    for (std::uint64_t length = 1 + random() % 90; length > 0; length--) text += static_cast<char>('0' + random() % 10);
    check(text);
  }
  printf("%lld texts, none told apart\n", tried);
  return 0;
}
