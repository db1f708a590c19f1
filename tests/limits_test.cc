// The launcher at the edges of its input: every byte value in every place a
// byte can stand, tails of quotes only, and tails as long as Windows allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "args/command_line.h"
#include "tests/launcher_run.h"

namespace {

// The tail comes by value, so splitCommandLine gets a writable buffer of its own, and the words
// are copied into strings before that buffer and args go out of scope.
std::vector<std::string> split(std::string tail) {
  ArgVector args;
  EXPECT_EQ(splitCommandLine(&tail[0], &args), 1);
  return std::vector<std::string>(args.words, args.words + args.wordCount);
}

using Words = std::vector<std::string>;

// Values start at 1 because a NUL would end the tail.
TEST(Limits, EveryByteAtTheStartOfAWord) {
  for (int value = 1; value < 256; value++) {
    char c = static_cast<char>(value);
    Words expected = c == ' ' || c == '\t' ? Words{"x"}                  // a blank before the word
                     : c == '"'            ? Words{"x"}                  // opens an unclosed quoted word
                                           : Words{std::string(1, c) + "x"};
    EXPECT_EQ(split(std::string(1, c) + "x"), expected) << "byte " << value;
  }
}

TEST(Limits, EveryByteInsideAPlainWord) {
  for (int value = 1; value < 256; value++) {
    char c = static_cast<char>(value);
    // A double quote opens a quoted word only as the first character; in here it is an ordinary
    // byte, so a"x stays one word.
    Words expected = c == ' ' || c == '\t' ? Words{"a", "x"} : Words{"a" + std::string(1, c) + "x"};
    EXPECT_EQ(split("a" + std::string(1, c) + "x"), expected) << "byte " << value;
  }
}

TEST(Limits, EveryByteInsideAQuotedWord) {
  for (int value = 1; value < 256; value++) {
    char c = static_cast<char>(value);
    // Blanks are kept between quotes. A quote as the tested byte closes the word after a, and the
    // rest, x", is a plain word that keeps its final quote.
    Words expected = c == '"' ? Words{"a", "x\""} : Words{"a" + std::string(1, c) + "x"};
    EXPECT_EQ(split("\"a" + std::string(1, c) + "x\""), expected) << "byte " << value;
  }
}

TEST(Limits, TailsOfQuotesOnly) {
  // Each pair of quotes is one empty word; a last lone quote is one more.
  for (int quotes = 1; quotes <= 260; quotes++) {
    // Rounds up for the unclosed last quote: 3 quotes make 2 words, and 260 make 130.
    int words = (quotes + 1) / 2;
    int status = runLauncher(std::string(static_cast<size_t>(quotes), '"').c_str());
    if (words <= MAX_WORDS) {
      ASSERT_EQ(status, 0) << quotes;
      // An empty quoted word still counts as the hex file, so the dialog must get an empty string;
      // a null pointer would fail here.
      EXPECT_STREQ(findCall(CALL_ZARNITE_DIALOG)->dialog.hexFile, "") << quotes;
    } else {
      ASSERT_EQ(status, 1) << quotes;
      EXPECT_EQ(recording.callCount, 2) << quotes;
    }
  }
}

// With its NUL this fits launcherTail, so runLauncher cuts nothing off.
constexpr size_t LONGEST_TAIL = 32767;

TEST(Limits, LongestTailOfAHundredWords) {
  std::string tail = "-p -l 2 -c 14.7456 app.hex";
  // The tail starts with six words, so this adds the other 94. Dividing by one share more than the
  // words left keeps some room over: at first 32741 / 95 gives 344, a blank and 343 letters.
  for (int word = 6; word < 100; word++) {
    size_t room = (LONGEST_TAIL - tail.size()) / static_cast<size_t>(100 - word + 1) - 1;
    tail += " " + std::string(room, static_cast<char>('a' + word % 26));
  }
  // No blank goes before the padding, so it lengthens the last word and the count stays at 100.
  tail += std::string(LONGEST_TAIL - tail.size(), 'z');
  ASSERT_EQ(tail.size(), LONGEST_TAIL);
  EXPECT_EQ(runLauncher(tail.c_str()), 0);
  const ZarniteDialogValues &r = findCall(CALL_ZARNITE_DIALOG)->dialog;
  EXPECT_STREQ(r.hexFile, "app.hex");
  EXPECT_EQ(r.lptPort, 2);
  EXPECT_EQ(r.clockMHz, 14.7456f);
}

TEST(Limits, LongestTailsOfOneKind) {
  struct Case {
    std::string tail;
    int status;
    size_t hexFileLength;
  };
  // The hex file length is 0 both for no file and for refused tails, where it isn't compared. The
  // option tails fill the line with a single word, whose number or letters run to its very end;
  // the last one meets its h only there.
  const Case cases[] = {
      {std::string(LONGEST_TAIL, 'a'), 0, LONGEST_TAIL},
      {"\"" + std::string(LONGEST_TAIL - 1, ' '), 0, LONGEST_TAIL - 1},
      {std::string(LONGEST_TAIL, ' '), 0, 0},
      {std::string(LONGEST_TAIL, '"'), 1, 0},
      {std::string(LONGEST_TAIL, '\xff'), 0, LONGEST_TAIL},
      {"-c" + std::string(LONGEST_TAIL - 3, '1') + "x", 0, 0},
      {"-c1." + std::string(LONGEST_TAIL - 4, '0'), 0, 0},
      {"-c12." + std::string(LONGEST_TAIL - 6, '0') + "1", 0, 0},
      {"-W" + std::string(LONGEST_TAIL - 2, '9'), 0, 0},
      {"-" + std::string(LONGEST_TAIL - 1, 'p'), 0, 0},
      {"-" + std::string(LONGEST_TAIL - 2, 'p') + "h", 1, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(runLauncher(c.tail.c_str()), c.status) << c.tail.substr(0, 20);
    // A refused run shows no dialog, so findCall would return null below.
    if (c.status != 0) continue;
    const char *hexFile = findCall(CALL_ZARNITE_DIALOG)->dialog.hexFile;
    EXPECT_EQ(hexFile ? strlen(hexFile) : 0, c.hexFileLength) << c.tail.substr(0, 20);
  }
  // The loop compares no clock. Here the final 1 lies far beyond what a float can hold, so the
  // value must be exactly 12.
  runLauncher(("-c12." + std::string(LONGEST_TAIL - 6, '0') + "1").c_str());
  EXPECT_EQ(findCall(CALL_ZARNITE_DIALOG)->dialog.clockMHz, 12.0f);
}

}  // namespace
