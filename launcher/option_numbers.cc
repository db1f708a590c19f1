#include "launcher/option_numbers.h"

#include "launcher/programming_request.h"

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

static const char *skipSpace(const char *p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
  return p;
}

static const char *skipDigits(const char *p) {
  while (isDigit(*p)) p++;
  return p;
}

std::int32_t integerArgument(const char *text) {
  const char *p = skipSpace(text);
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') p++;
  std::uint32_t value = 0;
  for (; isDigit(*p); p++) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// The mantissa's digits, integer part then fraction, read as one sequence;
// positions outside it are zeros.
struct DecimalDigits {
  const char *integer;
  long long integerCount;
  const char *fraction;
  long long fractionCount;
};

static int digitAt(const DecimalDigits &d, long long i) {
  if (i >= 0 && i < d.integerCount) return d.integer[i] - '0';
  i -= d.integerCount;
  if (i >= 0 && i < d.fractionCount) return d.fraction[i] - '0';
  return 0;
}

// Fraction bits taken from the decimal digits. The first FRACTION_BITS
// fraction digits decide floor(fraction * 2^FRACTION_BITS) exactly, since
// 2^n / 10^n = 1 / 5^n: later digits add less than the smallest step.
constexpr int FRACTION_BITS = 56;

float clockArgument(const char *text) {
  const char *p = skipSpace(text);
  bool negative = *p == '-';
  if (*p == '+' || *p == '-') p++;

  DecimalDigits d = {p, 0, nullptr, 0};
  p = skipDigits(p);
  d.integerCount = p - d.integer;
  if (d.integerCount == 0) return 0.0f;
  if (*p == '.' && isDigit(p[1])) {
    d.fraction = ++p;
    p = skipDigits(p);
    d.fractionCount = p - d.fraction;
  }
  long long exponent = 0;
  if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
    const char *q = p + 1;
    bool negativeExponent = *q == '-';
    if (*q == '+' || *q == '-') q++;
    // Saturating: beyond this the value is far out of range either way.
    for (; isDigit(*q); q++)
      if (exponent < 1000000000) exponent = exponent * 10 + (*q - '0');
    if (negativeExponent) exponent = -exponent;
  }

  long long total = d.integerCount + d.fractionCount;
  long long first = 0;
  while (first < total && digitAt(d, first) == 0) first++;
  if (first == total || negative) return 0.0f;  // zero, or below the minimum

  // The value has point - first integer digits; only 1 or 2 can be in range.
  long long point = d.integerCount + exponent;
  long long integerDigits = point - first;
  if (integerDigits < 1 || integerDigits > 2) return 0.0f;

  std::uint64_t integerPart = 0;
  for (long long i = first; i < point; i++)
    integerPart = integerPart * 10 + static_cast<std::uint64_t>(digitAt(d, i));

  unsigned char fraction[FRACTION_BITS];
  for (int i = 0; i < FRACTION_BITS; i++)
    fraction[i] = static_cast<unsigned char>(digitAt(d, point + i));
  std::uint64_t bits = 0;
  for (int bit = 0; bit < FRACTION_BITS; bit++) {
    int carry = 0;
    for (int i = FRACTION_BITS - 1; i >= 0; i--) {
      int twice = fraction[i] * 2 + carry;
      fraction[i] = static_cast<unsigned char>(twice % 10);
      carry = twice / 10;
    }
    bits = bits << 1 | static_cast<std::uint64_t>(carry);
  }
  bool sticky = false;
  for (int i = 0; i < FRACTION_BITS; i++) sticky = sticky || fraction[i] != 0;
  for (long long i = point + FRACTION_BITS; i < total && !sticky; i++)
    sticky = digitAt(d, i) != 0;

  // value = (scaled + sticky part) / 2^56, with 1 <= value < 100: round the
  // 57 to 63 significant bits to 53, to nearest, ties to even.
  std::uint64_t scaled = integerPart << FRACTION_BITS | bits;
  int length = 64;
  while (!(scaled >> (length - 1) & 1)) length--;
  int drop = length - 53;
  std::uint64_t kept = scaled >> drop;
  std::uint64_t rest = scaled & ((std::uint64_t{1} << drop) - 1);
  std::uint64_t half = std::uint64_t{1} << (drop - 1);
  if (rest > half || (rest == half && (sticky || (kept & 1)))) kept++;

  // kept <= 2^53 and the scale is a power of two: both exact in a double.
  double value = static_cast<double>(kept) /
                 static_cast<double>(std::uint64_t{1} << (FRACTION_BITS - drop));
  float rounded = static_cast<float>(value);
  if (value >= static_cast<double>(CLOCK_MIN_MHZ) && rounded <= CLOCK_MAX_MHZ)
    return rounded;
  return 0.0f;
}
