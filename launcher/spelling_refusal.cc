#include "launcher/spelling_refusal.h"

#include "launcher/box_text.h"

void composeSpellingRefusal(const RefusedWord &word, unsigned codePage, wchar_t *out) {
  out = appendText(out, "This word of the command line holds a character that code page ");
  out = appendNumber(out, codePage);
  out = appendText(out, " cannot spell, and the programming library takes names only in that code page:\n\n");
  out = appendShownWord(out, word.start, word.length);
  out = appendText(out, "\n\nIt names no file or folder, nor a new file in a folder, whose short name could "
                        "stand in for it. Nothing was programmed.\n\nMove or rename the file or folder so that "
                        "its name uses only characters of code page ");
  out = appendNumber(out, codePage);
  out = appendText(out, ", or give its short name instead (dir /x lists short names).");
  *out = L'\0';
}
