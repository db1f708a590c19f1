// Splits the command tail into words, in place.
#pragma once

constexpr int MAX_WORDS = 100;

// The words of the command tail. No program name: word 0 is the first argument.
struct ArgVector {
  char *words[MAX_WORDS];  // point into the split tail
  int wordCount;
};

// Only space and tab separate words; a double quote that begins a word makes
// a quoted word running to the next double quote. There is no escape.
// Each word is ended by writing a NUL into the tail.
// Returns 1, or 0 when the tail holds more than MAX_WORDS words: the first
// MAX_WORDS are then in the vector and the rest of the tail is untouched.
int splitCommandLine(char *tail, ArgVector *args);
