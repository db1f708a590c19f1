// A word of the command tail that cannot reach the launcher's rules or the
// programming library, and why: what the boxes that refuse it show.
#pragma once

enum WordRefusal {
  WORD_UNSPELLED,    // the hex file: no spelling in the code page, nor a short name that stands in
  OPTION_UNSPELLED,  // an option or its value, which is never a path: no spelling in the code page
  WORD_TOO_LONG,     // the hex file names a path that is too long for the library, short form too
};

struct RefusedWord {
  const wchar_t *start;
  int length;
  WordRefusal reason;
  int pathLength;  // of the full path that the word names, for WORD_TOO_LONG
};
