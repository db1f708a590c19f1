// Where the words of a command tail begin and end: one rule for 8-bit and
// for UTF-16 text, so that the launcher splits the bytes of a tail at the
// same places as the characters they spell.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

// Most runs are a few characters long, and the C library's vectorised
// searches cost more than they save on those; the rest of a long run goes
// to them.
constexpr int SHORT_RUN = 16;

// The rest of a long run: the C library's searches on 8-bit text, a plain
// loop on wider text.
inline size_t blankRun(const char *p) { return strspn(p, " \t"); }
inline size_t plainRun(const char *p) { return strcspn(p, " \t"); }
inline size_t quotedRun(const char *p) { return strcspn(p, "\""); }

template <typename Char>
size_t blankRun(const Char *p) {
  size_t n = 0;
  while (p[n] == ' ' || p[n] == '\t') n++;
  return n;
}

template <typename Char>
size_t plainRun(const Char *p) {
  size_t n = 0;
  while (p[n] != 0 && p[n] != ' ' && p[n] != '\t') n++;
  return n;
}

template <typename Char>
size_t quotedRun(const Char *p) {
  size_t n = 0;
  while (p[n] != 0 && p[n] != '"') n++;
  return n;
}

// Blanks and NUL are all at or below ' ': most characters pass on one
// compare. Compared unsigned, so 0x80 and above are never blanks.
template <typename Char>
bool endsPlainWord(Char c) {
  return static_cast<std::make_unsigned_t<Char>>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\0');
}

template <typename Char>
Char *skipBlanks(Char *p) {
  for (int i = 0; i < SHORT_RUN; i++, p++)
    if (*p != ' ' && *p != '\t') return p;
  return p + blankRun(p);
}

template <typename Char>
Char *plainWordEnd(Char *p) {
  for (int i = 0; i < SHORT_RUN; i++, p++)
    if (endsPlainWord(*p)) return p;
  return p + plainRun(p);
}

template <typename Char>
Char *quotedWordEnd(Char *p) {
  for (int i = 0; i < SHORT_RUN; i++, p++)
    if (*p == '"' || *p == '\0') return p;
  return p + quotedRun(p);
}

// The first word at or after p. Only space and tab separate words; a double
// quote that begins a word makes a quoted word, which runs to the next
// double quote. *word is the word's first character (after the opening
// quote), and the result is the character that ends it: a blank, the closing
// quote or the tail's NUL. Null when no word is left.
template <typename Char>
Char *nextWord(Char *p, Char **word) {
  p = skipBlanks(p);
  if (*p == 0) return nullptr;
  if (*p == '"') {
    *word = ++p;
    return quotedWordEnd(p);
  }
  *word = p;
  return plainWordEnd(p);
}
