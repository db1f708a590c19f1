// An independent, deliberately plain model of the launcher's rules (split,
// scan, apply), sharing no code with the launcher, and a generator of
// command tails from option-like and plain tokens, values, quotes, blanks and
// high bytes, for the tests that compare the two.
#pragma once

#include <random>
#include <string>

struct ModelOutcome {
  bool refused;  // the usage box, status 1
  int mode = 1;
  unsigned lockBits = 0;
  bool hasFile = false;
  std::string hexFile;
  int port = 0;
  float clock = 0.0f;
  int noInteraction = 0;
  int allowChange = 1;
};

// What the launcher does with this command tail.
ModelOutcome model(const std::string &tail);

// One line: "refused", or the request's values.
std::string describe(const ModelOutcome &m);

std::string generateTail(std::mt19937 &random);
