#include "launcher/spelling_refusal.h"

#include <limits>

namespace {

wchar_t *appendText(wchar_t *out, const char *ascii) {
  while (*ascii != '\0') *out++ = static_cast<wchar_t>(*ascii++);
  return out;
}

wchar_t *appendNumber(wchar_t *out, unsigned number) {
  wchar_t digits[std::numeric_limits<unsigned>::digits10 + 1];
  int count = 0;
  do digits[count++] = static_cast<wchar_t>('0' + number % 10);
  while ((number /= 10) != 0);
  while (count > 0) *out++ = digits[--count];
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
