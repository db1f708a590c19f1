// The command tail in the ANSI code page, in which the programming library
// takes the hex file's name, from the tail as Windows keeps it (UTF-16).
#pragma once

// A word of the tail that has no spelling in the code page.
struct UnspelledWord {
  const wchar_t *start;
  int length;
};

// Spells tail into out (room bytes, its NUL included) and returns out. A
// tail that the code page spells exactly gives exactly its bytes. A word
// that it does not spell stands for the file or folder that it names, so it
// is replaced by that one's short name; for a file that does not exist yet,
// by its folder's short name and its own name. The quotes and blanks around
// the words stay as they are. Null, with *unspelled set, when a word stays
// without a spelling.
char *spellTailInAnsi(const wchar_t *tail, char *out, int room, UnspelledWord *unspelled);
