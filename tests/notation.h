// Test tables write command tails in a visible notation:
// "␣" space, "⇥" tab, "Q" double quote, "∅" NUL byte.
#pragma once

#include <string>

inline std::string fromNotation(const std::string &text) {
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "␣") == 0) { bytes += ' '; i += 3; }
    else if (text.compare(i, 3, "⇥") == 0) { bytes += '\t'; i += 3; }
    else if (text.compare(i, 3, "∅") == 0) { bytes += '\0'; i += 3; }
    else if (text[i] == 'Q') { bytes += '"'; i += 1; }
    else { bytes += text[i]; i += 1; }
  }
  return bytes;
}
