#include "launcher/ansi_tail.h"

#include "args/command_line.h"
#include "args/tail_words.h"
#include "launcher/long_path.h"
#include "platform/ansi_code_page.h"

namespace {

wchar_t wordPath[LIBRARY_PATH_LIMIT], shortName[LIBRARY_PATH_LIMIT];

struct AnsiText {
  char *end;
  int room;
};

bool appendSpelled(AnsiText *out, const wchar_t *text, int length) {
  int bytes = spellInAnsiCodePage(text, length, out->end, out->room);
  if (bytes < 0) return false;
  out->end += bytes;
  out->room -= bytes;
  return true;
}

bool beginsOption(wchar_t c) { return c == '-' || c == '/'; }
bool isSeparator(wchar_t c) { return c == '\\' || c == '/'; }

// Where the folder that word names ends: just past its last separator, or
// 0 when no separator follows its first character.
int folderEnd(const wchar_t *word, int length) {
  int cut = length;
  while (cut > 1 && !isSeparator(word[cut - 1])) cut--;
  return cut > 1 ? cut : 0;
}

// A name stands in for word only where it reads as the same kind of word:
// an option word only where the word was one, and no quote or blank that
// would split it otherwise.
bool readsAsWord(const wchar_t *name, int length, const wchar_t *word, bool quoted) {
  if (length == 0 || beginsOption(name[0]) != beginsOption(word[0])) return false;
  for (int i = 0; i < length; i++)
    if (name[i] == '"' || (!quoted && (name[i] == ' ' || name[i] == '\t'))) return false;
  return true;
}

// The short name of the file or folder at path, in place of word.
bool appendShortName(AnsiText *out, const wchar_t *path, const wchar_t *word, bool quoted) {
  int length = shortPathName(path, shortName, LIBRARY_PATH_LIMIT);
  return readsAsWord(shortName, length, word, quoted) && appendSpelled(out, shortName, length);
}

// A word that the code page does not spell, within a path short enough for
// the library: the short name of what it names, as the word gives it.
// Windows finds no path of LIBRARY_PATH_LIMIT characters or more this way.
bool appendShortWord(AnsiText *out, const wchar_t *word, int length, bool quoted) {
  if (length >= LIBRARY_PATH_LIMIT) return false;
  for (int i = 0; i < length; i++) wordPath[i] = word[i];
  wordPath[length] = L'\0';
  if (appendShortName(out, wordPath, word, quoted)) return true;
  // A file that does not exist yet (-r reads the chip into a new one): its
  // folder's short name, then its own name as it stands.
  int cut = folderEnd(word, length);
  if (cut == 0) return false;
  wordPath[cut - 1] = L'\0';
  AnsiText before = *out;
  if (appendShortName(out, wordPath, word, quoted) && appendSpelled(out, word + cut - 1, length - cut + 1))
    return true;
  *out = before;
  return false;
}

// A word whose full path (path, full characters) is too long for the
// library: the short form of that path or, for a new file in a folder that
// the word names, of the folder, then the file's own name. A word that
// names nothing goes on as it stands, where the code page spells it.
bool appendLongWord(AnsiText *out, const wchar_t *word, int length, bool quoted, bool spelled, const wchar_t *path,
                    int full, RefusedWord *refused) {
  const wchar_t *form = nullptr;
  int formLength = longShortName(path, full, &form), nameAt = full;
  if (formLength == 0 && folderEnd(word, length) != 0) {
    while (nameAt > 0 && path[nameAt - 1] != '\\') nameAt--;
    if (nameAt > 1) formLength = longShortName(path, nameAt - 1, &form);
  }
  if (formLength == 0) return spelled && appendSpelled(out, word, length);
  // The new file's backslash and name, or nothing.
  const wchar_t *name = nameAt < full ? path + nameAt - 1 : path + full;
  int nameLength = static_cast<int>(path + full - name);
  AnsiText before = *out;
  if (formLength + nameLength < LIBRARY_PATH_LIMIT && readsAsWord(form, formLength, word, quoted) &&
      appendSpelled(out, form, formLength) && appendSpelled(out, name, nameLength))
    return true;
  *out = before;
  if (spelled || formLength + nameLength >= LIBRARY_PATH_LIMIT) {
    refused->reason = WORD_TOO_LONG;
    refused->pathLength = full;
  }
  return false;
}

// One word, as the library can take it; where it cannot, only the reason
// and the path's length are set. Words past the first MAX_WORDS are
// spelled only.
bool appendWord(AnsiText *out, const wchar_t *word, int length, bool quoted, bool lookUp, RefusedWord *refused) {
  AnsiText before = *out;
  bool spelled = appendSpelled(out, word, length);
  const wchar_t *path = nullptr;
  int full = lookUp ? longFullPath(word, length, &path) : 0;
  if (full == 0) return spelled || (lookUp && appendShortWord(out, word, length, quoted));
  *out = before;
  return appendLongWord(out, word, length, quoted, spelled, path, full, refused);
}

bool namesLongPath(const wchar_t *tail) {
  const wchar_t *word = nullptr, *end, *path = nullptr;
  int words = 0;
  for (const wchar_t *p = tail; words < MAX_WORDS && (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0), words++)
    if (longFullPath(word, static_cast<int>(end - word), &path) != 0) return true;
  return false;
}

}  // namespace

char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused) {
  forgetWorkingFolder();
  const wchar_t *tailEnd = tail;
  while (*tailEnd != 0) tailEnd++;
  // Most tails spell as they stand and name no long path.
  AnsiText text = {out, room - 1};
  if (!appendSpelled(&text, tail, static_cast<int>(tailEnd - tail)) || namesLongPath(tail)) {
    // Between the words stand only blanks and quotes, which every code page
    // spells as their ASCII bytes and which end no multibyte character. A
    // failed spelling wrote nothing that counts, so this starts at out.
    text = {out, room - 1};
    const wchar_t *copied = tail, *word = nullptr, *end;
    int words = 0;
    for (const wchar_t *p = tail; (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0), words++) {
      int length = static_cast<int>(end - word);
      bool quoted = word > p && word[-1] == '"';
      *refused = {word, length, WORD_UNSPELLED, 0};
      if (!appendSpelled(&text, copied, static_cast<int>(word - copied)) ||
          !appendWord(&text, word, length, quoted, words < MAX_WORDS, refused))
        return nullptr;
      copied = end;
    }
    if (!appendSpelled(&text, copied, static_cast<int>(tailEnd - copied))) {
      *refused = {copied, static_cast<int>(tailEnd - copied), WORD_UNSPELLED, 0};
      return nullptr;
    }
  }
  *text.end = '\0';
  return out;
}
