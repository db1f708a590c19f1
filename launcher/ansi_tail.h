// The command tail in the ANSI code page, in which the programming library
// takes the hex file's name, from the tail as Windows keeps it (UTF-16).
#pragma once

#include "launcher/long_path.h"

// Why a word of the tail cannot reach the launcher's rules or the library.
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

// Room for any tail that Windows hands a program, in any code page: at most
// 32767 UTF-16 units, none spelled in more than three bytes (UTF-8; a DBCS
// page takes two), and the hex file grown into a name of up to
// LIBRARY_PATH_LIMIT - 1 characters, with its NUL.
constexpr int ANSI_TAIL_ROOM = 32767 * 3 + (LIBRARY_PATH_LIMIT - 1) * 3 + 1;

// Spells tail into out (room bytes, its NUL included, of which at most
// ANSI_TAIL_ROOM are used) and returns out. Which word is the hex file is
// found by the launcher's own reading of the words as typed, and only that
// word is ever taken for a path:
// - where the code page does not spell it, it is replaced by the short name
//   of what it names; for a file that does not exist yet, by its folder's
//   short name and its own name;
// - where its full path has LIBRARY_PATH_LIMIT characters or more, by the
//   short form of that path, or of the folder of a new file (the working
//   folder for a bare name) and the file's own name; where it names
//   nothing, it stays as it is.
// The options and their values before it reach the rules exactly as typed,
// so one that the code page does not spell refuses the line. Words that
// the launcher never reads (past the hex file, or past an option that it
// refuses) are neither looked up nor refused: each character of them that
// the code page lacks becomes '?'. The quotes and blanks around the words
// stay as they are, so the words stay where they were.
// Null, with *refused set, when a word that is read cannot reach the library.
char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused);
