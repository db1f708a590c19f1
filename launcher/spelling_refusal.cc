#include "launcher/spelling_refusal.h"

namespace {

wchar_t *appendText(wchar_t *out, const char *ascii) {
  while (*ascii != '\0') *out++ = static_cast<wchar_t>(*ascii++);
  return out;
}

// Leading digit first, with no buffer to outgrow.
wchar_t *appendNumber(wchar_t *out, unsigned number) {
  unsigned power = 1;
  while (number / power >= 10) power *= 10;
  for (; power > 0; power /= 10) *out++ = static_cast<wchar_t>('0' + number / power % 10);
  return out;
}

// Cut before a pair of surrogates, never between them.
wchar_t *appendWord(wchar_t *out, UnspelledWord word) {
  int shown = word.length;
  if (shown > SHOWN_WORD_LENGTH) {
    shown = SHOWN_WORD_LENGTH;
    if (word.start[shown - 1] >= 0xD800 && word.start[shown - 1] <= 0xDBFF) shown--;
  }
  for (int i = 0; i < shown; i++) *out++ = word.start[i];
  return shown < word.length ? appendText(out, "...") : out;
}

}  // namespace

void composeSpellingRefusal(UnspelledWord word, unsigned codePage, wchar_t *out) {
  out = appendText(out, "This word of the command line holds a character that code page ");
  out = appendNumber(out, codePage);
  out = appendText(out, " cannot spell, and the programming library takes names only in that code page:\n\n");
  out = appendWord(out, word);
  out = appendText(out, "\n\nIt names no file or folder, nor a new file in a folder, whose short name could "
                        "stand in for it. Nothing was programmed.\n\nMove or rename the file or folder so that "
                        "its name uses only characters of code page ");
  out = appendNumber(out, codePage);
  out = appendText(out, ", or give its short name instead (dir /x lists short names).");
  *out = L'\0';
}
