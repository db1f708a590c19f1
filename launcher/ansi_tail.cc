// The tail is read once: its words are found once (args/tail_words.h), each
// is spelled once (exactly, or marked), the launcher's own reading of that
// spelling says which words are options and values and which is the hex
// file, and only the hex file's word is then changed. This holds by three
// facts, each checked by a test where it could stop holding:
// - the words found here are those that the splitter finds in the bytes
//   that they spell to: one rule for both (TailWords);
// - between the words stand only blanks and double quotes (TailWords'
//   spans), which every code page spells as their ASCII bytes and which
//   end no multibyte character (the code page suites under Wine), so they
//   are copied as bytes;
// - UNSPELLED_MARK is no blank, quote, option lead or option letter, so a
//   marked word reads as the kind of word that it was typed as
//   (AnsiTail.TheMarkReadsAsNoOption).
#include "launcher/ansi_tail.h"

#include <cstring>

#include "args/command_line.h"
#include "args/tail_words.h"
#include "launcher/ansi_spelling.h"
#include "launcher/hex_file_name.h"
#include "launcher/read_command_line.h"

namespace {

TailSpans<const wchar_t> spans;
bool spelled[MAX_WORDS];  // each word kept, exactly or marked
// The launcher's reading splits the tail in place, so it reads a copy.
char readingCopy[ANSI_TAIL_ROOM];
char hexFileName[HEX_FILE_NAME_ROOM];

bool appendSeparators(AnsiText *out, const wchar_t *start, const wchar_t *end) {
  int length = static_cast<int>(end - start);
  if (length > out->room) return false;
  for (int i = 0; i < length; i++) out->end[i] = static_cast<char>(start[i]);
  out->end += length;
  out->room -= length;
  return true;
}

// The tail as it stands where it spells exactly, as most do; else the
// words one by one, each exactly or marked, then the rest of the tail.
// False, with *refused set, where out is full.
bool appendTail(AnsiText *out, RefusedWord *refused) {
  if (appendSpelled(out, spans.tail, spans.length)) {
    memset(spelled, true, sizeof spelled);
    return true;
  }
  for (int i = 0; i < spans.count; i++) {
    const WordSpan<const wchar_t> &word = spans.words[i];
    Spelling spelling =
        appendSeparators(out, word.before, word.start) ? appendMarked(out, word.start, word.length) : SPELLED_NOWHERE;
    if (spelling == SPELLED_NOWHERE) {
      *refused = {word.start, word.length, WORD_UNSPELLED, 0};
      return false;
    }
    spelled[i] = spelling == SPELLED_EXACTLY;
  }
  int restLength = static_cast<int>(spans.tail + spans.length - spans.rest);
  if (appendMarked(out, spans.rest, restLength) != SPELLED_NOWHERE) return true;
  *refused = {spans.rest, restLength, WORD_UNSPELLED, 0};
  return false;
}

}  // namespace

char *spellTailInAnsi(const wchar_t *tail, char *out, int room, RefusedWord *refused) {
  forgetWorkingFolder();
  if (room > ANSI_TAIL_ROOM) room = ANSI_TAIL_ROOM;
  findWords(tail, &spans);
  AnsiText text = {out, room - 1};
  if (!appendTail(&text, refused)) return nullptr;
  *text.end = '\0';

  // Which words are options and their values, and which is the hex file.
  int used = static_cast<int>(text.end - out);
  memcpy(readingCopy, out, static_cast<size_t>(used) + 1);
  ProgrammingRequest unused;
  TailReading reading;
  readCommandLine(readingCopy, &unused, &reading);
  // The options and their values reach the rules as typed, or not at all.
  for (int i = 0; i < reading.optionWords; i++) {
    if (!spelled[i]) {
      *refused = {spans.words[i].start, spans.words[i].length, OPTION_UNSPELLED, 0};
      return nullptr;
    }
  }
  if (reading.hexWord < 0) return out;

  // The hex file's word alone changes, where a name stands in for it.
  const WordSpan<const wchar_t> &hex = spans.words[reading.hexWord];
  AnsiText name = {hexFileName, HEX_FILE_NAME_ROOM};
  if (!appendHexFileName(&name, hex, spelled[reading.hexWord], refused)) return nullptr;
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
