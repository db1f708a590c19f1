// A fuzz target's check: where it does not hold, the target says which and
// aborts, which libFuzzer reports as a finding with the input that made it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, int line, const char *condition) {
  if (holds) return;
  (void)fprintf(stderr, "check failed, line %d: %s\n", line, condition);
  abort();
}
#define CHECK(condition) fuzzCheck(condition, __LINE__, #condition)
