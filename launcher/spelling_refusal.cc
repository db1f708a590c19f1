#include "launcher/spelling_refusal.h"

#include "launcher/box_text.h"

// The two texts share their pieces, which keeps the program within its size.
void composeSpellingRefusal(const RefusedWord &word, unsigned codePage, wchar_t *out) {
  bool option = word.reason == OPTION_UNSPELLED;
  out = appendText(out, "This word of the command line holds a character that code page ");
  out = appendNumber(out, codePage);
  out = appendText(out, option ? " cannot spell, and the options and their values are read"
                               : " cannot spell, and the programming library takes names");
  out = appendText(out, " only in that code page:\n\n");
  out = appendShownWord(out, word.start, word.length);
  // An option is never looked up: only the hex file is ever taken for a path.
  out = appendText(out, option ? "\n\nIt is an option or an option's value, not the hex file, so no short name can "
                                 "stand in for it."
                               : "\n\nIt names no file or folder, nor a new file in a folder, whose short name could "
                                 "stand in for it.");
  out = appendText(out, " Nothing was programmed.\n\n");
  out = appendText(out, option ? "Type the options and their values in "
                               : "Move or rename the file or folder so that its name uses only ");
  out = appendText(out, "characters of code page ");
  out = appendNumber(out, codePage);
  out = appendText(out, option ? "." : ", or give its short name instead (dir /x lists short names).");
  *out = L'\0';
}
