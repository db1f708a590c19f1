#include "tests/clock_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

// glibc's strtod rounds correctly; on texts that are wholly a number of the
// option's grammar it gives the same double, once d is spelled e.
float referenceClock(std::string text) {
  for (char &c : text)
    if (c == 'd' || c == 'D') c = 'e';
  double value = strtod(text.c_str(), nullptr);
  float rounded = static_cast<float>(value);
  return value >= 3.0 && rounded <= 24.0f ? rounded : 0.0f;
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
  if (exact.back() == '0') {
    (void)fprintf(stderr, "variants: %s ends in 0, so one below is not the last digit less one\n", exact.c_str());
    abort();
  }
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
// multiple of 2^56 there, more than 15 digits hold.) Each also with a
// nonzero digit past the 60th, as the 61st and as the 81st.
std::vector<std::string> oneLimbTexts() {
  std::vector<std::string> texts;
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
        std::string text = addFractions(tie, remainder);
        texts.push_back(text);
        texts.push_back(text + "1");
        texts.push_back(text + std::string(20, '0') + "7");
      }
  }
  return texts;
}
