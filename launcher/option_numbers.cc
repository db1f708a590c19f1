#include "launcher/option_numbers.h"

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

// The fraction's binary digits come from its decimal digits by repeated
// multiplication, BITS_A_STEP bits at a time. The first FRACTION_BITS or more
// fraction digits decide floor(fraction * 2^FRACTION_BITS) exactly, since
// 2^n / 10^n = 1 / 5^n: later digits add less than the smallest step. The
// digits go into limbs of LIMB_DIGITS decimal digits each; multiplying never
// adds a decimal place, so only limbs that hold a nonzero digit take part.
constexpr int FRACTION_BITS = 56;
constexpr int BITS_A_STEP = 14;
constexpr int LIMB_DIGITS = 15;
constexpr std::uint64_t LIMB_BASE = 1000000000000000;  // 10^15: 2^14 times one fits
constexpr int LIMBS = 4;  // 60 digits
constexpr long long LIMB_SPAN = LIMB_DIGITS;  // positions, which are long long
static_assert(FRACTION_BITS % BITS_A_STEP == 0 && LIMBS * LIMB_DIGITS >= FRACTION_BITS, "");
static_assert(LIMB_BASE < UINT64_MAX >> BITS_A_STEP, "a limb times 2^BITS_A_STEP fits");

constexpr std::uint64_t POWERS_OF_TEN[LIMB_DIGITS + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
    1000000000000000};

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

  std::uint64_t limbs[LIMBS] = {};
  int usedLimbs = 0;
  for (int limb = 0; limb < LIMBS && point + limb * LIMB_SPAN < total; limb++) {
    long long start = point + limb * LIMB_SPAN;
    int digits = 0;
    for (; digits < LIMB_DIGITS && start + digits < total; digits++)
      limbs[limb] = limbs[limb] * 10 + static_cast<std::uint64_t>(digitAt(d, start + digits));
    limbs[limb] *= POWERS_OF_TEN[LIMB_DIGITS - digits];
    if (limbs[limb] != 0) usedLimbs = limb + 1;
  }
  std::uint64_t bits = 0;
  for (int step = 0; step < FRACTION_BITS / BITS_A_STEP; step++) {
    std::uint64_t carry = 0;
    for (int limb = usedLimbs - 1; limb >= 0; limb--) {
      std::uint64_t times = limbs[limb] << BITS_A_STEP | carry;
      carry = times / LIMB_BASE;
      limbs[limb] = times % LIMB_BASE;
    }
    bits = bits << BITS_A_STEP | carry;
  }
  bool sticky = false;
  for (int limb = 0; limb < usedLimbs; limb++) sticky = sticky || limbs[limb] != 0;
  for (long long i = point + LIMBS * LIMB_SPAN; i < total && !sticky; i++)
    sticky = digitAt(d, i) != 0;

  // value = (scaled + sticky part) / 2^56, with 1 <= value < 100: round the
  // 57 to 63 significant bits to 53, to nearest, ties to even.
  std::uint64_t scaled = integerPart << FRACTION_BITS | bits;
  int drop = 64 - __builtin_clzll(scaled) - 53;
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
