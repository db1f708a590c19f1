/*
 * Walks the tail once, storing a pointer to each word that nextWord finds.
 */
#include "args/command_line.h"

#include "args/tail_words.h"

int splitCommandLine(char *tail, ArgVector *args) {
  args->wordCount = 0;
  char *word = nullptr, *end;
  for (char *p = tail; (end = nextWord(p, &word)) != nullptr; p = end + 1) {
    if (args->wordCount == MAX_WORDS) return 0;
    args->words[args->wordCount++] = word;
    // The tail's own NUL ended this word; going on from end + 1 would read past the tail.
    if (*end == '\0') return 1;
    *end = '\0';
  }
  return 1;
}
