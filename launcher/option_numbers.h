// Option arguments as numbers. Both read the longest leading prefix that is
// a number, after white space, and ignore the rest; no number reads as zero.
#pragma once

#include <cstdint>

// The clocks that -c takes, in MHz.
constexpr float CLOCK_MIN_MHZ = 3.0f;
constexpr float CLOCK_MAX_MHZ = 24.0f;

// Optional sign, then decimal digits; wraps modulo 2^32.
std::int32_t integerArgument(const char *text);

// The clock rule of -c: the decimal number [sign] digits [. digits]
// [(e|E|d|D) [sign] digits], rounded correctly to double precision, then to
// single. Taken when the double is at least CLOCK_MIN_MHZ and the single at
// most CLOCK_MAX_MHZ; 0.0 otherwise, no number included.
float clockArgument(const char *text);
