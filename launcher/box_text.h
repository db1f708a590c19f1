// The pieces of the launcher's boxes that name a word of the command line,
// written into a buffer that the caller sized for the whole text.
#pragma once

// A longer word is shown by its first characters and "...".
constexpr int SHOWN_WORD_LENGTH = 200;

wchar_t *appendText(wchar_t *out, const char *ascii);
wchar_t *appendNumber(wchar_t *out, unsigned number);
wchar_t *appendShownWord(wchar_t *out, const wchar_t *word, int length);
