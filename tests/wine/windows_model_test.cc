// The Windows program against the independent model of the launcher's rules:
// generated command lines, each started in one Wine session, so that
// Windows' own start-up cuts the program name off and the program's own code
// does the rest: 8-bit lines through CreateProcessA, and UTF-16 lines
// through CreateProcessW, where what code page 1252 lacks of a word that
// the program reads is refused by the box that names it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/expected_path_refusal.h"
#include "tests/expected_spelling_refusal.h"
#include "tests/expected_usage.h"
#include "tests/launcher_model.h"
#include "tests/utf8.h"
#include "tests/code_page_1252.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

const char *const PROGRAM_NAMES[] = {"tolvex.exe", "tolvex.exe", "\"tolvex.exe\"", "\"C:\\odd dir\\tolvex.exe\"",
                                     "C:\\tools\\TOLVEX.EXE", "\"unclosed name"};
const char *const AFTER_NAME[] = {" ", " ", "\t", "  \t ", "", "\x01\x1f ", "\n"};

std::string generateCommandLine(std::mt19937 &random) {
  auto pick = [&](auto &table) { return std::string(table[random() % (sizeof table / sizeof *table)]); };
  return pick(PROGRAM_NAMES) + pick(AFTER_NAME) + generateTail(random);
}

// The bytes that spell text in code page 1252; false when one character has none.
bool cp1252Bytes(const std::u16string &text, std::string *bytes) {
  for (char16_t c : text) {
    int byte = cp1252Byte(c);
    if (byte < 0) return false;
    *bytes += static_cast<char>(byte);
  }
  return true;
}

std::u16string cp1252Text(const std::string &bytes) {
  std::u16string text;
  for (char b : bytes) text += cp1252Character(static_cast<unsigned char>(b));
  return text;
}

// Characters mixed into Unicode command lines: some that 1252 spells, more
// that it does not (look-alikes of '"', '-', '/', 'L' and digits, blanks
// that are no blanks, a CJK character, and surrogates, paired and not).
const char16_t *const MIXED_IN[] = {u"é", u"€", u"“", u"Ÿ", u"",
                                    u"＂", u"－", u"∕", u"Ł", u"１",
                                    u"　", u" ", u"一", u"😀", u"Ø00", u"Ü00"};
const char16_t *const UNICODE_PROGRAM_NAMES[] = {u"tolvex.exe", u"C:\\\u0141ukasz\\tolvex.exe",
                                                 u"\"C:\\\uff0d dir\\tolvex.exe\""};

std::u16string generateUnicodeCommandLine(std::mt19937 &random) {
  auto pick = [&](const auto &table) { return table[random() % (sizeof table / sizeof *table)]; };
  std::u16string tail = cp1252Text(generateTail(random));
  for (unsigned k = random() % 4; k > 0; k--) tail.insert(random() % (tail.size() + 1), pick(MIXED_IN));
  std::u16string name = random() % 2 ? pick(UNICODE_PROGRAM_NAMES) : cp1252Text(pick(PROGRAM_NAMES));
  return name + cp1252Text(pick(AFTER_NAME)) + tail;
}

bool highSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The tail as the program reads it to find its hex file: in 1252, each
// character that 1252 lacks (a pair of surrogates is one) as '?'.
std::string cp1252Marked(const std::u16string &tail) {
  std::string bytes;
  for (size_t i = 0; i < tail.size(); i++) {
    if (cp1252Bytes(tail.substr(i, 1), &bytes)) continue;
    bytes += '?';
    if (highSurrogate(tail[i]) && i + 1 < tail.size() && tail[i + 1] >= 0xDC00 && tail[i + 1] <= 0xDFFF) i++;
  }
  return bytes;
}

// The box for the first word that the program reads (an option, its value
// or the hex file) and that 1252 cannot spell, by its first 200 characters
// at most; none of these names a file. No caption: there is none.
BoxSeen spellingRefusalBox(const std::u16string &tail, const ModelOutcome &reading) {
  std::vector<std::u16string> words = modelSplit(tail);
  std::string cp1252;
  for (size_t i = 0; i < words.size() && (i < reading.wordsRead || static_cast<int>(i) == reading.hexWord); i++) {
    const std::u16string &word = words[i];
    if (cp1252Bytes(word, &cp1252)) continue;
    std::string shown = utf8(word.substr(0, 200));
    if (word.size() > 200) shown = utf8(word.substr(0, highSurrogate(word[199]) ? 199 : 200)) + "...";
    return {EXPECTED_SPELLING_CAPTION,
            {i < reading.wordsRead ? expectedOptionSpellingRefusal(shown, "1252") : expectedSpellingRefusal(shown, "1252")}};
  }
  return {};
}

std::string floatBits(float value) {
  unsigned bits;
  memcpy(&bits, &value, sizeof bits);
  char text[16];
  (void)snprintf(text, sizeof text, "0x%08x", bits);
  return text;
}

// The dialog record that the model's request gives.
std::string expectedDialog(const ModelOutcome &m) {
  return dialogRecord({m.mode, m.lockBits, m.hasFile ? std::optional<std::string>(m.hexFile) : std::nullopt, m.port,
                       floatBits(m.clock), m.noInteraction, m.allowChange});
}

// What one run should end with: its status, the box it showed (the usage
// box, or refusalBox when given), and the library's record.
struct Expected {
  long long status;
  bool boxShown;
  BoxSeen box;
  std::vector<std::string> records;
};

bool operator==(const Expected &a, const Expected &b) {
  return a.status == b.status && a.boxShown == b.boxShown && a.box == b.box && a.records == b.records;
}

Expected expected(const ModelOutcome &m, const BoxSeen &refusalBox = {}) {
  if (!refusalBox.caption.empty()) return {1, true, refusalBox, {}};
  if (m.refused) return {1, true, {EXPECTED_USAGE_CAPTION, {EXPECTED_USAGE_TEXT}}, {}};
  return {0, false, {}, {INIT_RECORD, expectedDialog(m), RELEASE_RECORD}};
}

// What a run ended with, in the same terms.
Expected seen(const HelperRun &run) { return {run.status, run.boxShown, run.box, requiredParts(run.records)}; }

// The length of the working folder that the helper starts the program in
// when a request names none: the test process's, as Windows names it.
size_t workingFolderLength() { return windowsPath(std::filesystem::current_path().string()).size(); }

bool endsWith(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A hex file named bare whose full path from the working folder has 260
// characters or more names no file here, and is a new file in the working
// folder: the library receives the folder's short form and the file's own
// name (which Windows may cut of its trailing dots and blanks), under 260
// characters, or the line is refused where even that is too long. Where the
// run did either, the model's outcome is made to say so; otherwise it stays
// as it is, and disagrees. Returns the box of a line so refused.
BoxSeen takeAsNewFile(const HelperRun &run, ModelOutcome *m) {
  const std::string &word = m->hexFile;
  if (m->refused || !m->hasFile || word.empty() || word[0] == '-' || word.find_first_of("\\/") != std::string::npos ||
      (word.size() > 1 && word[1] == ':') || workingFolderLength() + 1 + word.size() < 260)
    return {};
  if (run.status == 1 && run.box.caption == EXPECTED_PATH_CAPTION && run.records.empty()) return run.box;
  std::string name = word;
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  std::string received = run.records.size() == 3 ? recordText(run.records[1], "hexFile").value_or("") : "";
  if (received.size() < 260 && (endsWith(received, "\\" + word) || endsWith(received, "\\" + name)))
    m->hexFile = received;
  return {};
}

// The session's count (tests/wine/wine_session.cc), or fewer where TOLVEX_DIFFERENTIAL_LINES asks: a
// mutation run runs this once for each change that survives its quick tests.
int differentialLines() {
  const char *asked = getenv("TOLVEX_DIFFERENTIAL_LINES");
  long lines = asked != nullptr ? strtol(asked, nullptr, 10) : 0;
  const int full = wineSession().differentialLines;
  return lines > 0 && lines < full ? static_cast<int>(lines) : full;
}

// The generator's mix of lines is held at the session's own count: fewer
// lines, as a mutation run asks for, need not hold every kind often enough,
// and are checked for agreement alone.
bool holdsTheMix() { return differentialLines() == wineSession().differentialLines; }

TEST(WindowsModel, AgreesWithTheProgramOnGeneratedCommandLines) {
  const int count = differentialLines();
  std::mt19937 random(5220);
  std::vector<std::string> commandLines(static_cast<size_t>(count));
  for (std::string &commandLine : commandLines) commandLine = generateCommandLine(random);
  auto started = std::chrono::steady_clock::now();
  std::vector<HelperRequest> requests;
  requests.reserve(commandLines.size());
  for (const std::string &commandLine : commandLines) requests.push_back({.commandLine = commandLine});
  boundTestWaits(DIFFERENTIAL_WAIT_SECONDS);
  std::vector<HelperRun> actual = runRequests(requests);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  int disagreements = 0, refused = 0, newFiles = 0;
  for (size_t run = 0; run < actual.size() && disagreements < 10; run++) {
    ModelOutcome m = model(modelTail(commandLines[run]));
    refused += m.refused;
    std::string typed = m.hexFile;
    BoxSeen pathBox = takeAsNewFile(actual[run], &m);
    newFiles += !pathBox.caption.empty() || m.hexFile != typed;
    if (!(seen(actual[run]) == expected(m, pathBox))) {
      disagreements++;
      ADD_FAILURE() << "command line [" << commandLines[run] << "]\n  model:   " << describe(m)
                    << "\n  program:" << actual[run].shown;
    }
  }
  if (holdsTheMix()) {
    EXPECT_GT(refused, count / 10);
    EXPECT_GT(count - refused, count / 5);
  }
  printf("%d command lines in %.1f s, %d refused, %d hex files taken as new files in the working folder\n", count,
         seconds, refused, newFiles);
}

// Unicode command lines, started through CreateProcessW: refused exactly
// when a word that the program reads holds a character that code page 1252
// cannot spell, by the box that names the first such word, and otherwise
// the model's result for the bytes that spell it, with what 1252 lacks of
// the words that it never reads as '?'.
TEST(WindowsModel, AgreesWithTheProgramOnUnicodeCommandLines) {
  const int count = differentialLines() / 2;
  std::mt19937 random(1252);
  std::vector<std::u16string> commandLines(static_cast<size_t>(count));
  for (std::u16string &commandLine : commandLines) commandLine = generateUnicodeCommandLine(random);
  std::vector<HelperRequest> requests;
  requests.reserve(commandLines.size());
  for (const std::u16string &commandLine : commandLines) requests.push_back(wideRequest(commandLine));
  boundTestWaits(DIFFERENTIAL_WAIT_SECONDS);
  std::vector<HelperRun> actual = runRequests(requests);

  int disagreements = 0, unspellable = 0, ignored = 0, refused = 0;
  for (size_t run = 0; run < actual.size() && disagreements < 10; run++) {
    std::u16string tail = modelTail(commandLines[run]);
    std::string spelled;
    ModelOutcome m = model(cp1252Marked(tail));
    BoxSeen refusalBox = spellingRefusalBox(tail, m);
    if (refusalBox.caption.empty()) refusalBox = takeAsNewFile(actual[run], &m);
    unspellable += !refusalBox.caption.empty();
    ignored += refusalBox.caption.empty() && !cp1252Bytes(tail, &spelled);
    refused += m.refused;
    if (!(seen(actual[run]) == expected(m, refusalBox))) {
      disagreements++;
      std::string line;
      for (char16_t c : commandLines[run]) {
        char unit[8];
        (void)snprintf(unit, sizeof unit, "<%04x>", static_cast<unsigned>(c));
        line += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : unit;
      }
      ADD_FAILURE() << "command line [" << line << "]\n  model:   " << describe(m) << "\n  program:" << actual[run].shown;
    }
  }
  if (holdsTheMix()) {
    EXPECT_GT(unspellable, count / 10);
    EXPECT_GT(ignored, count / 20);
    EXPECT_GT(count - refused, count / 5);
  }
  printf("%d Unicode command lines, %d refused for their spelling, %d with words never read that 1252 lacks, %d refused\n",
         count, unspellable, ignored, refused);
}

}  // namespace
