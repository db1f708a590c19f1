#include "launcher/ansi_spelling.h"

#include "platform/ansi_code_page.h"

bool appendSpelled(AnsiText *out, const wchar_t *text, int length) {
  int bytes = spellInAnsiCodePage(text, length, out->end, out->room);
  if (bytes < 0) return false;
  out->end += bytes;
  out->room -= bytes;
  return true;
}

static bool isHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
static bool isLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

Spelling appendMarked(AnsiText *out, const wchar_t *text, int length) {
  if (appendSpelled(out, text, length)) return SPELLED_EXACTLY;
  for (int i = 0, units; i < length; i += units) {
    units = i + 1 < length && isHighSurrogate(text[i]) && isLowSurrogate(text[i + 1]) ? 2 : 1;
    if (appendSpelled(out, text + i, units)) continue;
    if (out->room < 1) return SPELLED_NOWHERE;
    *out->end++ = UNSPELLED_MARK;
    out->room--;
  }
  return SPELLED_MARKED;
}
