// The name by which the programming library takes the hex file, where that
// is not the word as typed: the short name of what the word names, where
// the code page cannot spell the word, or where its full path is too long
// for the library.
#pragma once

#include "args/tail_words.h"
#include "launcher/ansi_spelling.h"
#include "launcher/long_path.h"
#include "launcher/refused_word.h"

// Room for the longest name: a folder's short name under LIBRARY_PATH_LIMIT
// characters and a new file's own name from a word under it, each
// character three bytes at most (UTF-8; a DBCS page takes two).
constexpr int HEX_FILE_NAME_ROOM = 2 * LIBRARY_PATH_LIMIT * 3;

// Appends to out the name that stands in for word, the hex file as typed
// (spelled where the code page spells it exactly), and nothing where the
// library takes the word as typed:
// - where the code page does not spell it, the short name of what it names;
//   for a file that does not exist yet, its folder's short name and its own
//   name;
// - where its full path has LIBRARY_PATH_LIMIT characters or more, the
//   short form of that path, or of the folder of a new file (the working
//   folder for a bare name) and the file's own name; where it names
//   nothing, the word goes on as typed, if the code page spells it.
// A name stands in only where it reads as the same kind of word, so that
// the launcher reads the line as it read it typed.
// False, with *refused set, where no name can reach the library.
bool appendHexFileName(AnsiText *out, const WordSpan<const wchar_t> &word, bool spelled, RefusedWord *refused);
