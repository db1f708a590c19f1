// libFuzzer target: any UTF-16 tail, two bytes a unit and up to 32767 units,
// spelled in the ANSI code page as the Windows entry spells it, against the
// fake code page and file system of the unit tests, in a short or a deep
// working folder. After every input it checks:
// - a refusal names a stretch of the tail, for a reason that exists;
// - a spelled tail ends within its room and holds the same number of words
//   as the tail, the launcher reads it as it read the tail (the same words
//   as options and their values, the same word as the hex file), and the
//   words before the hex file are the bytes that they were typed as.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "args/tail_words.h"
#include "launcher/ansi_tail.h"
#include "launcher/read_command_line.h"
#include "tests/code_page_1252.h"
#include "tests/fake_ansi_code_page.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr size_t MAX_UNITS = 32767;
wchar_t tail[MAX_UNITS + 1];
char out[ANSI_TAIL_ROOM], spelledCopy[ANSI_TAIL_ROOM], markedCopy[ANSI_TAIL_ROOM];

const std::wstring DEEP = L"C:\\build\\" + std::wstring(249, L'f');  // 258 characters

// The tail as the fake spells it, each character that it lacks (a pair of
// surrogates is one) as '?': what the launcher must read it as.
std::string marked(const wchar_t *text) {
  std::string bytes;
  for (const wchar_t *p = text; *p != 0; p++) {
    int byte = *p <= 0xFFFF ? cp1252Byte(static_cast<char32_t>(*p)) : -1;
    if (byte > 0) {
      bytes += static_cast<char>(byte);
      continue;
    }
    bytes += '?';
    if (*p >= 0xD800 && *p <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) p++;
  }
  return bytes;
}

std::vector<std::string> wordsOf(const char *text) {
  std::vector<std::string> words;
  const char *word = nullptr, *end;
  for (const char *p = text; (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0))
    words.emplace_back(word, end);
  return words;
}

size_t wordCount(const wchar_t *text) {
  size_t count = 0;
  const wchar_t *word = nullptr, *end;
  for (const wchar_t *p = text; (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0)) count++;
  return count;
}

TailReading readingOf(const char *text, char *copy) {
  memcpy(copy, text, strlen(text) + 1);  // both are ANSI_TAIL_ROOM long
  ProgrammingRequest request;
  TailReading reading = {-2, -2, nullptr};
  readCommandLine(copy, &request, &reading);
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  if (size < 1 || (size - 1) / 2 > MAX_UNITS) return -1;
  // The first byte: the working folder, and whether the files are there.
  fakeWorkingFolder = data[0] & 1 ? DEEP : L"C:\\work";
  fakeShortNames.clear();
  fakeCalls.clear();  // the fake keeps what it was asked, which would grow without end
  fakeShortNamesAsked.clear();
  if (data[0] & 2) {
    fakeShortNames = {{DEEP, L"C:\\B"},          {DEEP + L"\\app.hex", L"C:\\B\\APP.HEX"},
                      {DEEP + L"\\2", L"C:\\B\\2"}, {L"app.hex", L"APP.HEX"},
                      {L"\u0141", L"L"},          {DEEP + L"\\\u0141", L"C:\\B\\L"}};
  }
  size_t units = (size - 1) / 2;
  for (size_t i = 0; i < units; i++) tail[i] = static_cast<wchar_t>(data[1 + 2 * i] | data[2 + 2 * i] << 8);
  tail[units] = 0;
  const wchar_t *tailEnd = tail + wcslen(tail);  // a command line ends at its first NUL

  RefusedWord refused = {nullptr, -1, WORD_UNSPELLED, -1};
  const char *spelled = spellTailInAnsi(tail, out, sizeof out, &refused);
  if (spelled == nullptr) {
    CHECK(refused.start >= tail && refused.length >= 0 && refused.start + refused.length <= tailEnd);
    CHECK(refused.reason == WORD_UNSPELLED || refused.reason == OPTION_UNSPELLED || refused.reason == WORD_TOO_LONG);
    CHECK(refused.reason != WORD_TOO_LONG || refused.pathLength >= LIBRARY_PATH_LIMIT);
    return 0;
  }
  CHECK(spelled == out && memchr(out, '\0', sizeof out) != nullptr);
  std::string typed = marked(tail);
  CHECK(wordsOf(out).size() == wordCount(tail));
  TailReading read = readingOf(out, spelledCopy), asTyped = readingOf(typed.c_str(), markedCopy);
  CHECK(read.optionWords == asTyped.optionWords && read.hexWord == asTyped.hexWord);
  std::vector<std::string> words = wordsOf(out), typedWords = wordsOf(typed.c_str());
  for (size_t i = 0; i < static_cast<size_t>(read.optionWords) && i < words.size(); i++)
    CHECK(words[i] == typedWords[i]);
  return 0;
}
