// The option scanner on tables of words, each scanned as the launcher scans
// it: the letters and arguments it returns and where optionIndex stands
// after each, for clusters, values attached and apart, '-' and '/', the
// words "-" and "--" and every way to '?'; and that it starts where it is
// told, reads no word at or past the count, changes none, and leaves no
// cluster behind an error.
#include "args/option_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/option_rules.h"

namespace {

// Runs a scan the way the launcher does, up to -1 or '?', and writes what
// came back: a letter, a letter(argument), "?" or "end", then "@optionIndex".
std::string trace(std::vector<std::string> &words) {
  std::vector<char *> pointers;
  pointers.reserve(words.size());
  for (std::string &w : words) pointers.push_back(&w[0]);
  optionScanner = {0, nullptr, nullptr};
  std::string out;
  for (int guard = 0; guard < 100; guard++) {
    int result = scanOption(static_cast<int>(pointers.size()), pointers.data(), OPTION_STRING);
    if (!out.empty()) out += ' ';
    if (result == -1 || result == '?') {
      out += result == -1 ? "end" : "?";
      // Nothing of a word is kept after the end or an error.
      if (optionScanner.optionArgument != nullptr) out += " argument kept";
      if (optionScanner.clusterPos != nullptr) out += " position kept";
      return out + " @" + std::to_string(optionScanner.optionIndex);
    }
    out += static_cast<char>(result);
    if (optionScanner.optionArgument) out += std::string("(") + optionScanner.optionArgument + ")";
  }
  return out + " (does not end)";
}

struct ScanCase {
  std::vector<std::string> words;
  const char *expected;
};

void PrintTo(const ScanCase &c, std::ostream *out) {
  for (const std::string &w : c.words) *out << '[' << w << ']';
}

class ScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, ResultsAndOptionIndex) {
  std::vector<std::string> words = GetParam().words;
  EXPECT_EQ(trace(words), GetParam().expected);
}

const ScanCase scanCases[] = {
    {{"-p", "-l", "2", "-c", "14.7456", "app.hex"}, "p l(2) c(14.7456) end @5"},
    {{"/p", "/l3", "app.hex"}, "p l(3) end @2"},
    {{"-pvR"}, "p v R end @1"},
    {{"-pl2"}, "p l(2) end @1"},
    {{"-pl", "2", "app.hex"}, "p l(2) end @2"},
    {{"-W3c14"}, "W(3c14) end @1"},
    {{"-l", "-p"}, "l(-p) end @2"},
    {{"-c", "--"}, "c(--) end @2"},
    {{"-c", "-"}, "c(-) end @2"},
    {{"-W", ""}, "W() end @2"},
    // A letter without an argument after one with: no argument of its own.
    {{"-l2", "-pv"}, "l(2) p v end @2"},
    {{"-c", "3", "/R"}, "c(3) R end @3"},
    {{"-p", "-", "app.hex"}, "p end @2"},
    {{"--", "-p"}, "end @1"},
    {{"-"}, "end @1"},
    {{"app.hex", "-p"}, "end @0"},
    {{"-p", "app.hex", "-v"}, "p end @1"},
    {{}, "end @0"},
    {{"", "-p"}, "end @0"},
    {{"-h"}, "h end @1"},
    {{"-px", "-v"}, "p ? @1"},
    {{"-xp"}, "? @1"},
    {{"-p:v"}, "p ? @1"},
    {{"-:"}, "? @1"},
    {{"/"}, "? @1"},
    {{"-p", "/"}, "p ? @2"},
    {{"-pl"}, "p ? @1"},
    {{"-p", "-l"}, "p ? @2"},
    {{"--p"}, "? @1"},
    {{"//"}, "? @1"},
    {{"-/"}, "? @1"},
    {{"/-"}, "? @1"},
    {{"---"}, "? @1"},
    {{"-P"}, "? @1"},
    {{"-R", "-r"}, "R r end @2"},
    {{"-\xe9"}, "? @1"},
    {{"-p/"}, "p ? @1"},
    // '-' and '/' mix freely; a cluster may end in an argument letter.
    {{"-p", "/v", "-sR", "/W", "9", "x"}, "p v s R W(9) end @5"},
    {{"-ppp"}, "p p p end @1"},
    // Words after the first non-option are never looked at.
    {{"h", "-x"}, "end @0"},
    {{"-p", "--", "-z.hex"}, "p end @2"},
};

INSTANTIATE_TEST_SUITE_P(Words, ScanTest, testing::ValuesIn(scanCases));

TEST(Scanner, StartsAtTheWordItIsGiven) {
  std::vector<std::string> words = {"app.hex", "-v"};
  std::vector<char *> pointers = {&words[0][0], &words[1][0]};
  optionScanner = {1, nullptr, nullptr};
  EXPECT_EQ(scanOption(2, pointers.data(), OPTION_STRING), 'v');
}

TEST(Scanner, ReadsNoWordAtOrBeyondTheCount) {
  // Only word 0 counts; word 1 would be an option if it were read.
  std::vector<std::string> words = {"-p", "-v"};
  std::vector<char *> pointers = {&words[0][0], &words[1][0]};
  optionScanner = {0, nullptr, nullptr};
  EXPECT_EQ(scanOption(1, pointers.data(), OPTION_STRING), 'p');
  EXPECT_EQ(scanOption(1, pointers.data(), OPTION_STRING), -1);
  EXPECT_EQ(optionScanner.optionIndex, 1);
}

TEST(Scanner, ChangesNoWord) {
  std::vector<std::string> words = {"-pW3", "-l", "-c", "x"};
  std::vector<std::string> before = words;
  trace(words);
  EXPECT_EQ(words, before);
}

TEST(Scanner, LeavesNoClusterBehindAfterAnError) {
  std::vector<std::string> words = {"-p:v"};
  std::vector<char *> pointers = {&words[0][0]};
  optionScanner = {0, nullptr, nullptr};
  EXPECT_EQ(scanOption(1, pointers.data(), OPTION_STRING), 'p');
  EXPECT_EQ(scanOption(1, pointers.data(), OPTION_STRING), '?');
  EXPECT_EQ(optionScanner.clusterPos, nullptr);
  EXPECT_EQ(scanOption(1, pointers.data(), OPTION_STRING), -1);
}

}  // namespace
