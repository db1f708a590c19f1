// Texts for the clock's conversion that are hard to round correctly, and
// the correctly rounded reference, shared by the unit tests and by the
// search that scripts/mutate --search runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::uint32_t bitsOf(float value);

// What the clock option must give for text, from glibc's correctly rounded
// strtod: the single nearest the double nearest the text, in 3 to 24.
float referenceClock(std::string text);

// The exact decimal expansion of n / 2^shift, for shift up to 59.
std::string exactDecimal(std::uint64_t n, int shift);

// Decimal fractions of the same length (a point and digits each), added.
std::string addFractions(std::string a, const std::string &b);

// The hardest texts for a correctly rounded conversion: each exact midpoint
// between two adjacent doubles whose singles differ, and each double that is
// itself halfway between two singles, so that the second rounding ties.
std::vector<std::string> hardClockTexts();

// One text and the same value, or one just above or below, spelled otherwise.
std::vector<std::string> variants(const std::string &exact);

// Each tie of hardClockTexts in 2^-56 plus a remainder that, once the
// conversion has taken 56 bits out of the 60 digits it holds, lies in one
// of its limbs alone (see the test that uses them).
std::vector<std::string> oneLimbTexts();
