// libFuzzer target: any bytes, up to the longest tail that the Windows
// entry hands on (ANSI_TAIL_ROOM with its NUL), as the command tail of a
// whole launcher run against the recording fake.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "args/command_line.h"
#include "args/option_scanner.h"
#include "launcher/ansi_tail.h"
#include "launcher/launcher_main.h"
#include "launcher/option_numbers.h"
#include "launcher/option_rules.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/recording_platform.h"

namespace {

constexpr size_t MAX_TAIL = ANSI_TAIL_ROOM - 1;
// The -max_len that its build runs it with (add_fuzzer in tests/CMakeLists.txt,
// which the static checks, reading the file alone, do not define).
#ifdef FUZZ_MAX_LEN
static_assert(FUZZ_MAX_LEN == MAX_TAIL, "tests/CMakeLists.txt runs this fuzzer with another -max_len");
#endif
char splitTail[MAX_TAIL + 1], runTail[MAX_TAIL + 1];

bool inside(const char *p, const char *buffer, size_t length) {
  return p >= buffer && p <= buffer + length;
}

// Splits and scans a copy the way the launcher does, checking the words
// and the scanner; returns the number of words, -1 when there were too many.
int checkWords(size_t length, std::ptrdiff_t wordOffsets[MAX_WORDS]) {
  ArgVector args;
  int complete = splitCommandLine(splitTail, &args);
  CHECK(args.wordCount >= 0 && args.wordCount <= MAX_WORDS);
  CHECK(complete || args.wordCount == MAX_WORDS);
  const char *previousEnd = nullptr;
  for (int i = 0; i < args.wordCount; i++) {
    const char *word = args.words[i];
    CHECK(inside(word, splitTail, length));
    CHECK(previousEnd == nullptr || word > previousEnd);  // in order, apart
    const char *end = static_cast<const char *>(memchr(word, '\0', static_cast<size_t>(splitTail + length + 1 - word)));
    CHECK(end != nullptr);
    previousEnd = end;
    wordOffsets[i] = word - splitTail;
  }
  if (!complete) return -1;

  optionScanner = {0, nullptr, nullptr};
  int letter;
  for (size_t calls = 0; (letter = scanOption(args.wordCount, args.words, OPTION_STRING)) != -1; calls++) {
    CHECK(calls <= length);  // every result uses up at least one byte
    CHECK(optionScanner.optionIndex >= 0 && optionScanner.optionIndex <= args.wordCount);
    if (letter == '?') break;
    CHECK(strchr("pvrshlWRc", letter) != nullptr);
    if (letter == 'l' || letter == 'W' || letter == 'c')
      CHECK(optionScanner.optionArgument != nullptr && inside(optionScanner.optionArgument, splitTail, length));
    else
      CHECK(optionScanner.optionArgument == nullptr);
  }
  CHECK(optionScanner.optionIndex >= 0 && optionScanner.optionIndex <= args.wordCount);
  return args.wordCount;
}

void checkRequest(const ProgrammingRequest &r, size_t length, const std::ptrdiff_t *wordOffsets, int wordCount) {
  CHECK(r.mode == MODE_PROGRAM || r.mode == MODE_VERIFY || r.mode == MODE_READ);
  CHECK(r.lockBits < 32);
  CHECK(r.lptPort >= 0 && r.lptPort <= 4);
  CHECK(r.clockMHz == 0.0f || (r.clockMHz >= CLOCK_MIN_MHZ && r.clockMHz <= CLOCK_MAX_MHZ));
  for (std::int32_t flag : {r.noInteraction, r.allowChange1, r.allowChange2, r.allowChange3, r.allowChange4})
    CHECK(flag == 0 || flag == 1);
  CHECK(r.fixedArg11 == 1 && r.fixedArg12 == 1);
  if (r.hexFile != nullptr) {
    CHECK(inside(r.hexFile, runTail, length));
    bool isAWord = false;
    for (int i = 0; i < wordCount; i++) isAWord = isAWord || r.hexFile - runTail == wordOffsets[i];
    CHECK(isAWord);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  if (size > MAX_TAIL) return -1;
  memcpy(splitTail, data, size);
  splitTail[size] = '\0';
  size_t length = strlen(splitTail);  // a command line ends at its first NUL
  memcpy(runTail, splitTail, length + 1);

  std::ptrdiff_t wordOffsets[MAX_WORDS];
  int wordCount = checkWords(length, wordOffsets);

  resetRecording();
  int status = launcherMain(fakeModuleHandle(), nullptr, runTail, 0);
  CHECK(!recording.overflowed);
  CHECK(status == 0 || status == 1);
  if (status == 1) {  // the usage, and nothing else
    CHECK(recording.callCount == 2);
    CHECK(recording.calls[0].kind == CALL_MESSAGE_BEEP && recording.calls[1].kind == CALL_MESSAGE_BOX);
    return 0;
  }
  CHECK(wordCount >= 0);
  CHECK(recording.callCount == FULL_RUN_CALL_COUNT);
  for (int i = 0; i < FULL_RUN_CALL_COUNT; i++) CHECK(recording.calls[i].kind == FULL_RUN_CALLS[i]);
  checkRequest(recording.calls[FULL_RUN_CALL_COUNT - 2].dialog, length, wordOffsets, wordCount);
  return 0;
}
