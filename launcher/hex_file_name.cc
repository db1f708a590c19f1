#include "launcher/hex_file_name.h"

#include "platform/ansi_code_page.h"

namespace {

wchar_t wordPath[LIBRARY_PATH_LIMIT], shortName[LIBRARY_PATH_LIMIT];

bool beginsOption(wchar_t c) { return c == '-' || c == '/'; }
bool isSeparator(wchar_t c) { return c == '\\' || c == '/'; }

// Where the folder that word names ends: just past its last separator, or
// 0 when no separator follows its first character.
int folderEnd(const wchar_t *word, int length) {
  int cut = length;
  while (cut > 1 && !isSeparator(word[cut - 1])) cut--;
  return cut > 1 ? cut : 0;
}

// An option word only where the word was one, and no quote or blank that
// would split it.
bool readsAsWord(const wchar_t *name, int length, const WordSpan<const wchar_t> &word) {
  if (length == 0 || beginsOption(name[0]) != beginsOption(word.start[0])) return false;
  for (int i = 0; i < length; i++)
    if (name[i] == '"' || (!word.quoted && (name[i] == ' ' || name[i] == '\t'))) return false;
  return true;
}

// The short name of the file or folder at path, in place of word.
bool appendShortName(AnsiText *out, const wchar_t *path, const WordSpan<const wchar_t> &word) {
  int length = shortPathName(path, shortName, LIBRARY_PATH_LIMIT);
  return readsAsWord(shortName, length, word) && appendSpelled(out, shortName, length);
}

// A word that the code page does not spell, within a path short enough for
// the library: the short name of what it names, as the word gives it.
// Windows finds no path of LIBRARY_PATH_LIMIT characters or more this way.
bool appendShortWord(AnsiText *out, const WordSpan<const wchar_t> &word) {
  int length = word.length;
  if (length >= LIBRARY_PATH_LIMIT) return false;
  for (int i = 0; i < length; i++) wordPath[i] = word.start[i];
  wordPath[length] = L'\0';
  if (appendShortName(out, wordPath, word)) return true;
  // A file that does not exist yet (-r reads the chip into a new one): its
  // folder's short name, then its own name as it stands.
  int cut = folderEnd(word.start, length);
  if (cut == 0) return false;
  wordPath[cut - 1] = L'\0';
  AnsiText before = *out;
  if (appendShortName(out, wordPath, word) && appendSpelled(out, word.start + cut - 1, length - cut + 1))
    return true;
  *out = before;
  return false;
}

// A word whose full path (path, full characters) is too long for the
// library: the short form of that path or, for a new file, of its folder
// (the working folder, for a bare name), then the file's own name.
bool appendLongWord(AnsiText *out, const WordSpan<const wchar_t> &word, bool spelled, const wchar_t *path,
                    int full, RefusedWord *refused) {
  const wchar_t *form = nullptr;
  int formLength = longShortName(path, full, &form), nameAt = full;
  if (formLength == 0) {
    while (nameAt > 0 && path[nameAt - 1] != '\\') nameAt--;
    if (nameAt > 1) formLength = longShortName(path, nameAt - 1, &form);
  }
  // A word that names nothing, nor a folder, goes on as typed.
  if (formLength == 0) return spelled;
  // The new file's backslash and name, or nothing.
  const wchar_t *name = nameAt < full ? path + nameAt - 1 : path + full;
  int nameLength = static_cast<int>(path + full - name);
  AnsiText before = *out;
  if (formLength + nameLength < LIBRARY_PATH_LIMIT && readsAsWord(form, formLength, word) &&
      appendSpelled(out, form, formLength) && appendSpelled(out, name, nameLength))
    return true;
  *out = before;
  if (spelled || formLength + nameLength >= LIBRARY_PATH_LIMIT) {
    refused->reason = WORD_TOO_LONG;
    refused->pathLength = full;
  }
  return false;
}

}  // namespace

bool appendHexFileName(AnsiText *out, const WordSpan<const wchar_t> &word, bool spelled, RefusedWord *refused) {
  *refused = {word.start, word.length, WORD_UNSPELLED, 0};
  const wchar_t *path = nullptr;
  int full = longFullPath(word.start, word.length, &path);
  if (full != 0) return appendLongWord(out, word, spelled, path, full, refused);
  return spelled || appendShortWord(out, word);
}
