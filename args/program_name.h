// Where the command tail begins in a whole process command line.
#pragma once

#include <type_traits>

// Windows' GUI start-up rule: a program name that begins with a double quote
// runs to the next one, which goes with it; any other runs to the first
// character of 32 or below. Every character from 1 to 32 after the name is
// skipped too. One rule for 8-bit and for UTF-16 text: characters compare
// unsigned, so 0x80 and above are never blanks.
template <typename Char>
Char *skipProgramName(Char *commandLine) {
  auto code = [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c); };
  Char *c = commandLine;
  if (*c == '"') {
    c++;
    while (*c != 0 && *c != '"') c++;
    if (*c == '"') c++;
  } else {
    while (code(*c) > ' ') c++;
  }
  while (*c != 0 && code(*c) <= ' ') c++;
  return c;
}
