// The box for a word that names a file or folder whose path is too long for
// the programming library, with no short name that could stand in: it names
// the word, the path's length and what the user can do.
#pragma once

#include "launcher/refused_word.h"

constexpr wchar_t PATH_REFUSAL_CAPTION[] = L"TOLVEX.EXE Path Too Long";

// The box's text, NUL-ended, into out; room fits any word, which is shown
// by its first characters (box_text.h).
constexpr int PATH_REFUSAL_ROOM = 1024;
void composePathRefusal(const RefusedWord &word, wchar_t *out);
