#include "launcher/box_text.h"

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
wchar_t *appendShownWord(wchar_t *out, const wchar_t *word, int length) {
  int shown = length;
  if (shown > SHOWN_WORD_LENGTH) {
    shown = SHOWN_WORD_LENGTH;
    if (word[shown - 1] >= 0xD800 && word[shown - 1] <= 0xDBFF) shown--;
  }
  for (int i = 0; i < shown; i++) *out++ = word[i];
  return shown < length ? appendText(out, "...") : out;
}
