// Where the words of a command tail begin and end: one rule for 8-bit and
// for UTF-16 text, so that the launcher splits the bytes of a tail at the
// same places as the characters they spell. The splitter walks the bytes
// word by word (nextWord); the Windows entry finds the words of the UTF-16
// tail once, as spans (findWords).
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "args/command_line.h"

// Most runs are a few characters long, and the C library's vectorised
// searches cost more than they save on those: on 8-bit text, a run's first
// characters are scanned inline and the rest of a long run goes to them.
// Wider text has no such search, and is scanned by a plain loop alone.
constexpr int SHORT_RUN = 16;
template <typename Char>
constexpr bool SCANS_SHORT_RUNS = sizeof(Char) == 1;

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
  if constexpr (SCANS_SHORT_RUNS<Char>) {
    for (int i = 0; i < SHORT_RUN; i++, p++)
      if (*p != ' ' && *p != '\t') return p;
  }
  return p + blankRun(p);
}

template <typename Char>
Char *plainWordEnd(Char *p) {
  if constexpr (SCANS_SHORT_RUNS<Char>) {
    for (int i = 0; i < SHORT_RUN; i++, p++)
      if (endsPlainWord(*p)) return p;
  }
  return p + plainRun(p);
}

template <typename Char>
Char *quotedWordEnd(Char *p) {
  if constexpr (SCANS_SHORT_RUNS<Char>) {
    for (int i = 0; i < SHORT_RUN; i++, p++)
      if (*p == '"' || *p == '\0') return p;
  }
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

// A word of a tail, found in place: the blanks and quotes before it begin
// at `before` (where the word before it ended, or at the tail's start), the
// word itself at `start`.
template <typename Char>
struct WordSpan {
  Char *before;
  Char *start;
  int length;
  bool quoted;  // a double quote opened it
};

// A tail, the words of it that the launcher reads (the first MAX_WORDS),
// and where the rest of it begins: blanks and quotes, and any further words.
template <typename Char>
struct TailSpans {
  Char *tail;
  int length;  // to its NUL
  WordSpan<Char> words[MAX_WORDS];
  int count;
  Char *rest;
};

// Finds them by the rule of nextWord, stepping past each word's end as the
// splitter steps past it.
template <typename Char>
void findWords(Char *tail, TailSpans<Char> *spans) {
  Char *word = nullptr, *end, *before = tail;
  int count = 0;
  for (Char *p = tail; count < MAX_WORDS && (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0)) {
    spans->words[count++] = {before, word, static_cast<int>(end - word), word > p && word[-1] == '"'};
    before = end;
  }
  Char *tailEnd = before;
  while (*tailEnd != 0) tailEnd++;
  spans->tail = tail;
  spans->length = static_cast<int>(tailEnd - tail);
  spans->count = count;
  spans->rest = before;
}
