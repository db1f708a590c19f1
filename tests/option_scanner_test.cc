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
#include "tests/row_name.h"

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
  const char *name;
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
    {"typical", {"-p", "-l", "2", "-c", "14.7456", "app.hex"}, "p l(2) c(14.7456) end @5"},
    {"slash_options", {"/p", "/l3", "app.hex"}, "p l(3) end @2"},
    {"cluster", {"-pvR"}, "p v R end @1"},
    {"cluster_with_joined_value", {"-pl2"}, "p l(2) end @1"},
    {"cluster_then_value", {"-pl", "2", "app.hex"}, "p l(2) end @2"},
    {"joined_value_holds_letters", {"-W3c14"}, "W(3c14) end @1"},
    {"value_looks_like_option", {"-l", "-p"}, "l(-p) end @2"},
    {"value_two_dashes", {"-c", "--"}, "c(--) end @2"},
    {"value_one_dash", {"-c", "-"}, "c(-) end @2"},
    {"empty_value", {"-W", ""}, "W() end @2"},
    // A letter without an argument after one with: no argument of its own.
    {"letter_after_joined_value", {"-l2", "-pv"}, "l(2) p v end @2"},
    {"slash_after_value", {"-c", "3", "/R"}, "c(3) R end @3"},
    {"one_dash_ends", {"-p", "-", "app.hex"}, "p end @2"},
    {"two_dashes_end", {"--", "-p"}, "end @1"},
    {"one_dash_alone", {"-"}, "end @1"},
    {"file_first", {"app.hex", "-p"}, "end @0"},
    {"file_ends_options", {"-p", "app.hex", "-v"}, "p end @1"},
    {"no_words", {}, "end @0"},
    {"empty_word_first", {"", "-p"}, "end @0"},
    {"h_letter", {"-h"}, "h end @1"},
    {"unknown_after_p", {"-px", "-v"}, "p ? @1"},
    {"unknown_first", {"-xp"}, "? @1"},
    {"colon_in_cluster", {"-p:v"}, "p ? @1"},
    {"colon_alone", {"-:"}, "? @1"},
    {"slash_alone", {"/"}, "? @1"},
    {"slash_after_p", {"-p", "/"}, "p ? @2"},
    {"value_missing_in_cluster", {"-pl"}, "p ? @1"},
    {"value_missing_at_end", {"-p", "-l"}, "p ? @2"},
    {"dash_dash_p", {"--p"}, "? @1"},
    {"two_slashes", {"//"}, "? @1"},
    {"dash_slash", {"-/"}, "? @1"},
    {"slash_dash", {"/-"}, "? @1"},
    {"three_dashes", {"---"}, "? @1"},
    {"capital_p", {"-P"}, "? @1"},
    {"capital_r_then_r", {"-R", "-r"}, "R r end @2"},
    {"high_letter", {"-\xe9"}, "? @1"},
    {"slash_in_cluster", {"-p/"}, "p ? @1"},
    // '-' and '/' mix freely; a cluster may end in an argument letter.
    {"dashes_and_slashes_mixed", {"-p", "/v", "-sR", "/W", "9", "x"}, "p v s R W(9) end @5"},
    {"letter_thrice", {"-ppp"}, "p p p end @1"},
    // Words after the first non-option are never looked at.
    {"words_after_file_unread", {"h", "-x"}, "end @0"},
    {"two_dashes_before_file", {"-p", "--", "-z.hex"}, "p end @2"},
};

INSTANTIATE_TEST_SUITE_P(Words, ScanTest, testing::ValuesIn(scanCases), RowName());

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
