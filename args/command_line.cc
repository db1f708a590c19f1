#include "args/command_line.h"

#include <cstring>

int splitCommandLine(char *tail, ArgVector *args) {
  char *p = tail;
  args->wordCount = 0;
  for (;;) {
    p += strspn(p, " \t");
    if (*p == '\0') return 1;
    if (args->wordCount == MAX_WORDS) return 0;
    if (*p == '"') {
      args->words[args->wordCount++] = ++p;
      p += strcspn(p, "\"");
    } else {
      args->words[args->wordCount++] = p;
      p += strcspn(p, " \t");
    }
    if (*p == '\0') return 1;
    *p++ = '\0';
  }
}
