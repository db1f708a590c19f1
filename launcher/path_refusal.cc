/*
 * Builds the message front to back: each append returns the place where the next one writes, so
 * the order of calls is the order of the text.
 */
#include "launcher/path_refusal.h"

#include "launcher/box_text.h"
#include "launcher/long_path.h"

void composePathRefusal(const RefusedWord &word, wchar_t *out) {
  out = appendText(out, "This word of the command line names a file or folder by a path of ");
  out = appendNumber(out, static_cast<unsigned>(word.pathLength));
  out = appendText(out, " characters, and the programming library opens names of at most ");
  // The limit counts the closing NUL, so the user is told 260 - 1 = 259.
  out = appendNumber(out, LIBRARY_PATH_LIMIT - 1);
  out = appendText(out, " characters:\n\n");
  out = appendShownWord(out, word.start, word.length);
  out = appendText(out, "\n\nIt has no short name that the library could take instead. Nothing was programmed.\n\n"
                        "Move the project to a shorter folder, or give the file or folder a shorter name.");
  *out = L'\0';
}
