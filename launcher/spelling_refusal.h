// The box for a command line that the ANSI code page cannot spell: it names
// the word, the code page and what the user can do.
#pragma once

#include "launcher/refused_word.h"

constexpr wchar_t SPELLING_REFUSAL_CAPTION[] = L"TOLVEX.EXE Command Line";

// The box's text, NUL-ended, into out; room fits any word, which is shown
// by its first characters (box_text.h).
constexpr int SPELLING_REFUSAL_ROOM = 1024;
void composeSpellingRefusal(const RefusedWord &word, unsigned codePage, wchar_t *out);
