// The command tail in the ANSI code page, in which the programming library
// takes the hex file's name, from the tail as Windows keeps it (UTF-16).
#pragma once

#include "launcher/long_path.h"
#include "launcher/refused_word.h"

// Room for any tail that Windows hands a program, in any code page: at most
// 32767 UTF-16 units, none spelled in more than three bytes (UTF-8; a DBCS
// page takes two), and the hex file grown into a name of up to
// LIBRARY_PATH_LIMIT - 1 characters, with its NUL.
constexpr int ANSI_TAIL_ROOM = 32767 * 3 + (LIBRARY_PATH_LIMIT - 1) * 3 + 1;

// Spells tail into out (room bytes, its NUL included, of which at most
// ANSI_TAIL_ROOM are used) and returns out. Which word is the hex file is
// found by the launcher's own reading of the words as typed, and only that
// word is ever taken for a path: where the library cannot take it as typed,
// the name that stands in for it replaces it (launcher/hex_file_name.h).
// The options and their values before it reach the rules exactly as typed,
// so one that the code page does not spell refuses the line. Words that
// the launcher never reads (past the hex file, or past an option that it
// refuses) are neither looked up nor refused: each character of them that
// the code page lacks becomes '?'. The quotes and blanks around the words
// stay as they are, so the words stay where they were.
// Null, with *refused set, when a word that is read cannot reach the
// library, or the tail does not fit.
char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused);
