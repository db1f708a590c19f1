#include "launcher/ansi_tail.h"

#include <cstring>

#include "args/tail_words.h"
#include "launcher/read_command_line.h"
#include "platform/ansi_code_page.h"

namespace {

wchar_t wordPath[LIBRARY_PATH_LIMIT], shortName[LIBRARY_PATH_LIMIT];
// The launcher's reading splits the tail in place, so it reads a copy.
char readingCopy[ANSI_TAIL_ROOM];

// Stands for a character that the code page lacks, in a word that the
// launcher never reads: it is no blank, quote, option lead or option letter.
constexpr char UNSPELLED_MARK = '?';

struct AnsiText {
  char *end;
  int room;
};

// The word that the launcher takes as the hex file, and the full path that
// it names where that is too long for the library.
struct HexFile {
  int index;  // -1: none
  const wchar_t *word;
  int length;
  const wchar_t *path;
  int full;  // the path's length; 0 where the library takes the word as it is
};

bool appendSpelled(AnsiText *out, const wchar_t *text, int length) {
  int bytes = spellInAnsiCodePage(text, length, out->end, out->room);
  if (bytes < 0) return false;
  out->end += bytes;
  out->room -= bytes;
  return true;
}

bool isHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A word that the launcher does not read: each character (a pair of
// surrogates is one) that the code page lacks as UNSPELLED_MARK.
bool appendMarked(AnsiText *out, const wchar_t *word, int length) {
  if (appendSpelled(out, word, length)) return true;
  for (int i = 0, units; i < length; i += units) {
    units = i + 1 < length && isHighSurrogate(word[i]) && isLowSurrogate(word[i + 1]) ? 2 : 1;
    if (appendSpelled(out, word + i, units)) continue;
    if (out->room < 1) return false;
    *out->end++ = UNSPELLED_MARK;
    out->room--;
  }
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

// A name stands in for word only where it reads as the same kind of word,
// so that the launcher reads the line as it read it typed: an option word
// only where the word was one, and no quote or blank that would split it.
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
// library: the short form of that path or, for a new file, of its folder
// (the working folder, for a bare name), then the file's own name. A word
// that names nothing goes on as it stands, where the code page spells it.
bool appendLongWord(AnsiText *out, const wchar_t *word, int length, bool quoted, const wchar_t *path, int full,
                    RefusedWord *refused) {
  AnsiText before = *out;
  bool spelled = appendSpelled(out, word, length);
  *out = before;
  const wchar_t *form = nullptr;
  int formLength = longShortName(path, full, &form), nameAt = full;
  if (formLength == 0) {
    while (nameAt > 0 && path[nameAt - 1] != '\\') nameAt--;
    if (nameAt > 1) formLength = longShortName(path, nameAt - 1, &form);
  }
  if (formLength == 0) return spelled && appendSpelled(out, word, length);
  // The new file's backslash and name, or nothing.
  const wchar_t *name = nameAt < full ? path + nameAt - 1 : path + full;
  int nameLength = static_cast<int>(path + full - name);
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

// The hex file's word, as the library can take it; where it cannot, only
// the reason and the path's length are set.
bool appendHexFile(AnsiText *out, const HexFile &hex, bool quoted, RefusedWord *refused) {
  if (hex.full != 0) return appendLongWord(out, hex.word, hex.length, quoted, hex.path, hex.full, refused);
  return appendSpelled(out, hex.word, hex.length) || appendShortWord(out, hex.word, hex.length, quoted);
}

// The tail word by word: the options and their values exactly, the hex
// file as the library can take it, the rest marked. Without a reading,
// every word is marked. Between the words stand only blanks and quotes,
// which every code page spells as their ASCII bytes and which end no
// multibyte character.
bool appendWords(AnsiText *out, const wchar_t *tail, const wchar_t *tailEnd, const TailReading *reading,
                 const HexFile &hex, RefusedWord *refused) {
  const wchar_t *copied = tail, *word = nullptr, *end;
  int index = 0;
  for (const wchar_t *p = tail; (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0), index++) {
    int length = static_cast<int>(end - word);
    bool quoted = word > p && word[-1] == '"';
    *refused = {word, length, WORD_UNSPELLED, 0};
    if (!appendSpelled(out, copied, static_cast<int>(word - copied))) return false;
    if (index == hex.index) {
      if (!appendHexFile(out, hex, quoted, refused)) return false;
    } else if (reading != nullptr && index < reading->optionWords) {
      refused->reason = OPTION_UNSPELLED;
      if (!appendSpelled(out, word, length)) return false;
    } else if (!appendMarked(out, word, length)) {
      return false;
    }
    copied = end;
  }
  *refused = {copied, static_cast<int>(tailEnd - copied), WORD_UNSPELLED, 0};
  return appendSpelled(out, copied, static_cast<int>(tailEnd - copied));
}

// Word hexWord of tail, which the reading took as the hex file, found by the
// same rule that split the reading's copy: every word before it ends at a
// blank or a closing quote, and the next one is looked for after that.
HexFile hexFileOf(const wchar_t *tail, int hexWord) {
  const wchar_t *word = nullptr, *end = nullptr, *next = tail;
  for (int index = 0; index <= hexWord; index++) {
    end = nextWord(next, &word);
    next = end + 1;
  }
  int length = static_cast<int>(end - word);
  const wchar_t *path = nullptr;
  int full = longFullPath(word, length, &path);
  return {hexWord, word, length, path, full};
}

}  // namespace

char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused) {
  forgetWorkingFolder();
  if (room > ANSI_TAIL_ROOM) room = ANSI_TAIL_ROOM;
  const wchar_t *tailEnd = tail;
  while (*tailEnd != 0) tailEnd++;
  const HexFile noHexFile = {-1, nullptr, 0, nullptr, 0};
  // Most tails spell as they stand.
  AnsiText text = {out, room - 1};
  bool exact = appendSpelled(&text, tail, static_cast<int>(tailEnd - tail));
  // A failed spelling wrote nothing that counts, so this starts at out.
  if (!exact && !appendWords(&text, tail, tailEnd, nullptr, noHexFile, refused)) return nullptr;
  *text.end = '\0';

  // Which words the launcher reads, and the one it takes as the hex file:
  // its own reading, of the words as typed.
  memcpy(readingCopy, out, static_cast<size_t>(text.end - out) + 1);
  ProgrammingRequest unused;
  TailReading reading;
  readCommandLine(readingCopy, &unused, &reading);
  HexFile hex = reading.hexWord >= 0 ? hexFileOf(tail, reading.hexWord) : noHexFile;
  if (exact && hex.full == 0) return out;

  text = {out, room - 1};
  if (!appendWords(&text, tail, tailEnd, &reading, hex, refused)) return nullptr;
  *text.end = '\0';
  return out;
}
