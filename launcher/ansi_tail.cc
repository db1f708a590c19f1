#include "launcher/ansi_tail.h"

#include "args/tail_words.h"
#include "platform/ansi_code_page.h"

namespace {

// The longest path that Windows' services take, with its NUL.
constexpr int PATH_ROOM = 32768;
wchar_t wordPath[PATH_ROOM], shortName[PATH_ROOM];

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

// The short name of the file or folder at path, in place of word. It must
// read as the same kind of word: an option word only where the word was
// one, and no quote or blank that would split it otherwise.
bool appendShortName(AnsiText *out, const wchar_t *path, const wchar_t *word, bool quoted) {
  int length = shortPathName(path, shortName, PATH_ROOM);
  if (length == 0 || beginsOption(shortName[0]) != beginsOption(word[0])) return false;
  for (int i = 0; i < length; i++)
    if (shortName[i] == '"' || (!quoted && (shortName[i] == ' ' || shortName[i] == '\t'))) return false;
  return appendSpelled(out, shortName, length);
}

bool appendWord(AnsiText *out, const wchar_t *word, int length, bool quoted) {
  if (appendSpelled(out, word, length)) return true;
  if (length >= PATH_ROOM) return false;
  for (int i = 0; i < length; i++) wordPath[i] = word[i];
  wordPath[length] = L'\0';
  if (appendShortName(out, wordPath, word, quoted)) return true;
  // A file that does not exist yet (-r reads the chip into a new one): its
  // folder's short name, then its own name as it stands.
  int cut = length;
  while (cut > 0 && word[cut - 1] != '\\' && word[cut - 1] != '/') cut--;
  if (cut <= 1) return false;
  wordPath[cut - 1] = L'\0';
  AnsiText before = *out;
  if (appendShortName(out, wordPath, word, quoted) && appendSpelled(out, word + cut - 1, length - cut + 1))
    return true;
  *out = before;
  return false;
}

}  // namespace

char *spellTailInAnsi(const wchar_t *tail, char *out, int room, UnspelledWord *unspelled) {
  const wchar_t *tailEnd = tail;
  while (*tailEnd != 0) tailEnd++;
  // Most tails spell as they stand.
  AnsiText text = {out, room - 1};
  if (!appendSpelled(&text, tail, static_cast<int>(tailEnd - tail))) {
    // Between the words stand only blanks and quotes, which every code page
    // spells as their ASCII bytes and which end no multibyte character. A
    // failed spelling wrote nothing that counts, so this starts at out.
    const wchar_t *copied = tail, *word = nullptr, *end;
    for (const wchar_t *p = tail; (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0)) {
      int length = static_cast<int>(end - word);
      bool quoted = word > p && word[-1] == '"';
      if (!appendSpelled(&text, copied, static_cast<int>(word - copied)) || !appendWord(&text, word, length, quoted)) {
        *unspelled = {word, length};
        return nullptr;
      }
      copied = end;
    }
    if (!appendSpelled(&text, copied, static_cast<int>(tailEnd - copied))) {
      *unspelled = {copied, static_cast<int>(tailEnd - copied)};
      return nullptr;
    }
  }
  *text.end = '\0';
  return out;
}
