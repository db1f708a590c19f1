// The tail is read once: its words are found in the UTF-16 tail, each is
// spelled once (exactly, or marked), the launcher's own reading of that
// spelling says which words are options and values and which is the hex
// file, and only the hex file's word is then changed. This holds by three
// facts, each checked by a unit test where it could stop holding:
// - the walk here finds the same words as the splitter finds in the bytes
//   (args/tail_words.h gives both one rule, and each steps past a word's
//   end as the other does);
// - between the words stand only blanks and double quotes, which every
//   code page spells as their ASCII bytes and which end no multibyte
//   character, so they are copied as bytes;
// - UNSPELLED_MARK is no blank, quote, option lead or option letter, so a
//   marked word reads as the kind of word that it was typed as.
#include "launcher/ansi_tail.h"

#include <cstring>

#include "args/command_line.h"
#include "args/tail_words.h"
#include "launcher/ansi_spelling.h"
#include "launcher/hex_file_name.h"
#include "launcher/read_command_line.h"

namespace {

// The launcher reads no word past the first MAX_WORDS.
HexFileWord words[MAX_WORDS];
// The launcher's reading splits the tail in place, so it reads a copy.
char readingCopy[ANSI_TAIL_ROOM];
char hexFileName[HEX_FILE_NAME_ROOM];

// The blanks and quotes from start to end, as their bytes.
bool appendSeparators(AnsiText *out, const wchar_t *start, const wchar_t *end) {
  int length = static_cast<int>(end - start);
  if (length > out->room) return false;
  for (int i = 0; i < length; i++) out->end[i] = static_cast<char>(start[i]);
  out->end += length;
  out->room -= length;
  return true;
}

// The words of tail spelled one by one into out, the first MAX_WORDS kept
// in words; where the tail already stands in out, spelled exactly, they
// are only found. Their count, or -1, with *refused set, where out is full.
int spellWords(const wchar_t *tail, const wchar_t *tailEnd, bool spelled, AnsiText *out, RefusedWord *refused) {
  const wchar_t *copied = tail, *word = nullptr, *end;
  int count = 0;
  for (const wchar_t *p = tail; (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0)) {
    int length = static_cast<int>(end - word);
    Spelling spelling = SPELLED_EXACTLY;
    if (!spelled) {
      spelling = appendSeparators(out, copied, word) ? appendMarked(out, word, length) : SPELLED_NOWHERE;
      copied = end;
    }
    if (spelling == SPELLED_NOWHERE) {
      *refused = {word, length, WORD_UNSPELLED, 0};
      return -1;
    }
    if (count < MAX_WORDS) words[count++] = {word, length, word > p && word[-1] == '"', spelling == SPELLED_EXACTLY};
  }
  if (!spelled && !appendSeparators(out, copied, tailEnd)) {
    *refused = {copied, static_cast<int>(tailEnd - copied), WORD_UNSPELLED, 0};
    return -1;
  }
  return count;
}

}  // namespace

char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused) {
  forgetWorkingFolder();
  if (room > ANSI_TAIL_ROOM) room = ANSI_TAIL_ROOM;
  const wchar_t *tailEnd = tail;
  while (*tailEnd != 0) tailEnd++;
  // Most tails spell as they stand.
  AnsiText text = {out, room - 1};
  bool spelled = appendSpelled(&text, tail, static_cast<int>(tailEnd - tail));
  if (spellWords(tail, tailEnd, spelled, &text, refused) < 0) return nullptr;
  *text.end = '\0';

  int used = static_cast<int>(text.end - out);
  memcpy(readingCopy, out, static_cast<size_t>(used) + 1);
  ProgrammingRequest unused;
  TailReading reading;
  readCommandLine(readingCopy, &unused, &reading);
  for (int i = 0; i < reading.optionWords; i++) {
    if (!words[i].spelled) {
      *refused = {words[i].start, words[i].length, OPTION_UNSPELLED, 0};
      return nullptr;
    }
  }
  if (reading.hexWord < 0) return out;

  const HexFileWord &hex = words[reading.hexWord];
  AnsiText name = {hexFileName, HEX_FILE_NAME_ROOM};
  if (!appendHexFileName(&name, hex, refused)) return nullptr;
  int nameBytes = static_cast<int>(name.end - hexFileName);
  if (nameBytes == 0) return out;
  char *typed = out + (reading.hexFile - readingCopy);
  int typedBytes = static_cast<int>(strlen(reading.hexFile));
  if (used - typedBytes + nameBytes > room - 1) {
    *refused = {hex.start, hex.length, WORD_UNSPELLED, 0};
    return nullptr;
  }
  memmove(typed + nameBytes, typed + typedBytes, static_cast<size_t>(out + used - typed - typedBytes) + 1);
  memcpy(typed, hexFileName, static_cast<size_t>(nameBytes));
  return out;
}
