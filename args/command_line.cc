#include "args/command_line.h"

#include <cstring>

// Most runs are a few bytes long, and the C library's vectorised searches
// cost more than they save on those; the rest of a long run goes to them.
constexpr int SHORT_RUN = 16;

// Blanks and NUL are all at or below ' ': most bytes pass on one compare.
static bool endsPlainWord(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\0');
}

static char *skipBlanks(char *p) {
  for (int i = 0; i < SHORT_RUN; i++, p++)
    if (*p != ' ' && *p != '\t') return p;
  return p + strspn(p, " \t");
}

static char *plainWordEnd(char *p) {
  for (int i = 0; i < SHORT_RUN; i++, p++)
    if (endsPlainWord(*p)) return p;
  return p + strcspn(p, " \t");
}

static char *quotedWordEnd(char *p) {
  for (int i = 0; i < SHORT_RUN; i++, p++)
    if (*p == '"' || *p == '\0') return p;
  return p + strcspn(p, "\"");
}

int splitCommandLine(char *tail, ArgVector *args) {
  char *p = tail;
  args->wordCount = 0;
  for (;;) {
    p = skipBlanks(p);
    if (*p == '\0') return 1;
    if (args->wordCount == MAX_WORDS) return 0;
    if (*p == '"') {
      args->words[args->wordCount++] = ++p;
      p = quotedWordEnd(p);
    } else {
      args->words[args->wordCount++] = p;
      p = plainWordEnd(p);
    }
    if (*p == '\0') return 1;
    *p++ = '\0';
  }
}
