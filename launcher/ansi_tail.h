// The command tail in the ANSI code page, in which the programming library
// takes the hex file's name, from the tail as Windows keeps it (UTF-16).
#pragma once

// Why a word of the tail cannot reach the library.
enum WordRefusal {
  WORD_UNSPELLED,  // no spelling in the code page, nor a short name that stands in
  WORD_TOO_LONG,   // names a file or folder whose path, short form too, is too long for the library
};

struct RefusedWord {
  const wchar_t *start;
  int length;
  WordRefusal reason;
  int pathLength;  // of the full path that the word names, for WORD_TOO_LONG
};

// Spells tail into out (room bytes, its NUL included) and returns out. A
// tail that the code page spells exactly, and that names no path of
// LIBRARY_PATH_LIMIT characters or more, gives exactly its bytes. A word
// that the code page does not spell stands for the file or folder that it
// names, so it is replaced by that one's short name; for a file that does
// not exist yet, by its folder's short name and its own name. A word whose
// full path is too long for the library is replaced the same way, by the
// short form of its whole path; one that names nothing stays as it is. The
// quotes and blanks around the words stay as they are, and only the first
// MAX_WORDS words are looked up, since a tail of more is refused anyway.
// Null, with *refused set, when a word cannot reach the library.
char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused);
