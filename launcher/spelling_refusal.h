// The box for a command line that the ANSI code page cannot spell: it names
// the word, the code page and what the user can do.
#pragma once

#include "launcher/ansi_tail.h"

constexpr wchar_t SPELLING_REFUSAL_CAPTION[] = L"TOLVEX.EXE Command Line";

// A longer word is shown by its first characters and "...".
constexpr int SHOWN_WORD_LENGTH = 200;

// The box's text, NUL-ended, into out; room fits any word.
constexpr int SPELLING_REFUSAL_ROOM = 1024;
void composeSpellingRefusal(UnspelledWord word, unsigned codePage, wchar_t *out);
