// Text in the ANSI code page, appended to a buffer of bounded room.
#pragma once

struct AnsiText {
  char *end;  // where the next byte goes
  int room;   // bytes left
};

// text[0, length) exactly; false, with out as it was, where a character has
// no exact spelling or the bytes do not fit.
bool appendSpelled(AnsiText *out, const wchar_t *text, int length);

// Stands for each character (a pair of surrogates is one) that the code
// page lacks.
constexpr char UNSPELLED_MARK = '?';

enum Spelling { SPELLED_EXACTLY, SPELLED_MARKED, SPELLED_NOWHERE };

// text[0, length) exactly where the code page spells it, else each
// character that it lacks as UNSPELLED_MARK; SPELLED_NOWHERE where the
// room runs out.
Spelling appendMarked(AnsiText *out, const wchar_t *text, int length);
