// The splitter on tables of tails (docs/command-line.md): the words and the
// bytes of the buffer after the split, for blanks, tabs and quotes in every
// place; every length of blanks and words alike; and the limit of 100
// words, which a longer tail meets without a byte written past the vector.
#include "args/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/notation.h"
#include "tests/row_name.h"

namespace {

struct SplitCase {
  const char *name;
  const char *tail;                 // notation of tests/notation.h
  std::vector<std::string> words;   // notation too
  const char *after;                // the tail's bytes after the split; null: unchanged
};

void PrintTo(const SplitCase &c, std::ostream *out) { *out << c.tail; }

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, WordsAndBufferAfterTheSplit) {
  const SplitCase &c = GetParam();
  std::string before = fromNotation(c.tail);
  std::string buffer = before;  // the tail with its NUL, split in place
  ArgVector args;
  EXPECT_EQ(splitCommandLine(&buffer[0], &args), 1);

  std::vector<std::string> words;
  for (int i = 0; i < args.wordCount; i++) {
    ASSERT_GE(args.words[i], buffer.data());
    ASSERT_LE(args.words[i], buffer.data() + buffer.size());
    words.emplace_back(args.words[i]);
  }
  std::vector<std::string> expected;
  expected.reserve(c.words.size());
  for (const std::string &w : c.words) expected.push_back(fromNotation(w));
  EXPECT_EQ(words, expected);
  EXPECT_EQ(buffer, c.after ? fromNotation(c.after) : before);
}

const SplitCase splitCases[] = {
    {"empty", "", {}, nullptr},
    {"typical", "-p␣-l␣2␣-c␣14.7456␣app.hex", {"-p", "-l", "2", "-c", "14.7456", "app.hex"},
     "-p∅-l∅2∅-c∅14.7456∅app.hex"},
    {"blank_then_tab", "a␣⇥b", {"a", "b"}, "a∅⇥b"},
    {"blank_at_end", "a␣", {"a"}, "a∅"},
    {"blanks_at_end", "a␣␣⇥", {"a"}, "a∅␣⇥"},
    {"only_blanks", "␣⇥␣", {}, nullptr},
    {"quoted_file", "-p␣Qmy␣file.hexQ", {"-p", "my␣file.hex"}, "-p∅Qmy␣file.hex∅"},
    {"quoted_then_word", "Qa␣bQ␣c", {"a␣b", "c"}, "Qa␣b∅␣c"},
    {"quote_ends_word", "Qa␣bQcd", {"a␣b", "cd"}, "Qa␣b∅cd"},
    {"quotes_back_to_back", "QaQQbQ", {"a", "b"}, "Qa∅Qb∅"},
    {"quoted_then_blank", "Qa␣bQ␣", {"a␣b"}, "Qa␣b∅␣"},
    {"unclosed", "Qabc␣def", {"abc␣def"}, nullptr},
    {"empty_quotes", "QQ", {""}, "Q∅"},
    {"empty_quotes_then_word", "QQ␣x", {"", "x"}, "Q∅␣x"},
    {"empty_quotes_joined", "QQy", {"", "y"}, "Q∅y"},
    {"lone_quote_at_end", "x␣Q", {"x", ""}, "x∅Q"},
    {"quote_at_word_end", "xQ", {"xQ"}, nullptr},
    {"quote_inside_word", "abQcd␣ef", {"abQcd", "ef"}, "abQcd∅ef"},
    {"quotes_inside_two_words", "aQb␣cQd", {"aQb", "cQd"}, "aQb∅cQd"},
    // A quoted word keeps tabs; an unclosed one runs to the end.
    {"quoted_tab", "Qa⇥b", {"a⇥b"}, nullptr},
    {"quoted_tab_and_blank", "Qa⇥␣bQ⇥c", {"a⇥␣b", "c"}, "Qa⇥␣b∅⇥c"},
    // A quote inside a plain word does not carry it across a blank.
    {"quote_not_carried", "aQb␣cQ", {"aQb", "cQ"}, "aQb∅cQ"},
    // No escapes: a backslash before a quote is an ordinary byte.
    {"backslash_before_closing_quote", "Qa\\Q␣b", {"a\\", "b"}, "Qa\\∅␣b"},
    {"backslash_quote_in_word", "a\\Qb␣c", {"a\\Qb", "c"}, "a\\Qb∅c"},
    // Only space and tab separate: CR, LF, VT, FF and high bytes are word bytes.
    {"control_and_high_bytes", "a\rb\nc\vd\fe␣\x80\xff", {"a\rb\nc\vd\fe", "\x80\xff"}, "a\rb\nc\vd\fe∅\x80\xff"},
    {"high_bytes_quoted", "\xa0x␣Q\xe9Q", {"\xa0x", "\xe9"}, "\xa0x∅Q\xe9∅"},
    // A closing quote that is the last byte leaves nothing after it.
    {"closing_quote_last", "Qa␣bQ", {"a␣b"}, "Qa␣b∅"},
    {"two_empty_quotes", "QQQQ", {"", ""}, "Q∅Q∅"},
    {"three_quotes", "QQQ", {"", ""}, "Q∅Q"},
};

INSTANTIATE_TEST_SUITE_P(Tails, SplitTest, testing::ValuesIn(splitCases), RowName());

// Short runs of blanks and short words are scanned byte by byte, longer ones
// handed on to the C library at some length: every length from 0 to 40, of
// blanks, plain words, quoted words and unclosed quoted words, on both sides
// of that point, must split alike.
TEST(SplitLengths, EveryLengthOfBlanksAndWordsSplitsAlike) {
  for (int blanks = 1; blanks <= 40; blanks++) {
    std::string run;
    for (int i = 0; i < blanks; i++) run += i % 5 == 3 ? '\t' : ' ';
    for (int length = 0; length <= 40; length++) {
      std::string word;
      for (int i = 0; i < length; i++) word += static_cast<char>("aZ9-\"\x80\r"[i % 7]);
      std::string quoted;  // the same length, with blanks but no double quote
      for (int i = 0; i < length; i++) quoted += static_cast<char>("a \t9"[i % 4]);
      struct {
        std::string tail;
        std::vector<std::string> words;
      } cases[] = {
          {"-p" + run + word + run + "x", {"-p", word, "x"}},
          {"-p" + run + word + run, {"-p", word}},
          {run + word, {word}},
          {"-p" + run + "\"" + quoted + "\"" + run + "x", {"-p", quoted, "x"}},
          {"-p" + run + "\"" + quoted + "\"x", {"-p", quoted, "x"}},
          {"-p" + run + "\"" + quoted + run, {"-p", quoted + run}},
      };
      for (auto &c : cases) {
        if (length == 0 && c.words.size() > 1 && c.words[1].empty() && c.tail.find('"') == std::string::npos)
          c.words.erase(c.words.begin() + 1);  // an empty plain word is no word
        if (length == 0 && c.words.size() == 1 && c.words[0].empty()) c.words.clear();
        std::string buffer = c.tail;
        ArgVector args;
        ASSERT_EQ(splitCommandLine(&buffer[0], &args), 1);
        std::vector<std::string> words(args.words, args.words + args.wordCount);
        ASSERT_EQ(words, c.words) << "blanks " << blanks << ", length " << length << ": [" << c.tail << "]";
      }
    }
  }
}

std::string wordsTail(int count) {
  std::string tail;
  for (int i = 0; i < count; i++) tail += (i ? " w" : "w") + std::to_string(i);
  return tail;
}

TEST(SplitLimit, ExactlyOneHundredWordsFillTheVector) {
  std::string tail = wordsTail(MAX_WORDS);
  ArgVector args;
  EXPECT_EQ(splitCommandLine(&tail[0], &args), 1);
  ASSERT_EQ(args.wordCount, MAX_WORDS);
  EXPECT_STREQ(args.words[0], "w0");
  EXPECT_STREQ(args.words[99], "w99");
}

TEST(SplitLimit, MoreThanOneHundredWordsAreRefusedWithoutWritingPastTheVector) {
  for (const char *rest : {" w100", " w100 ", " \"x y\"", " w100 w101 w102"}) {
    std::string tail = wordsTail(MAX_WORDS) + rest;
    struct Guarded {
      ArgVector args;
      char *guard[4];
    } guarded;
    for (char *&g : guarded.guard) g = nullptr;
    EXPECT_EQ(splitCommandLine(&tail[0], &guarded.args), 0) << rest;
    EXPECT_EQ(guarded.args.wordCount, MAX_WORDS);
    for (const char *g : guarded.guard) EXPECT_EQ(g, nullptr);
    // The hundredth word's end is written; what follows it is not touched.
    EXPECT_EQ(tail[tail.size() - strlen(rest)], '\0');
    EXPECT_EQ(tail.substr(tail.size() - strlen(rest) + 1), rest + 1);
  }
}

TEST(SplitLimit, BlanksAfterTheHundredthWordAddNothing) {
  std::string tail = wordsTail(MAX_WORDS) + " \t ";
  ArgVector args;
  EXPECT_EQ(splitCommandLine(&tail[0], &args), 1);
  EXPECT_EQ(args.wordCount, MAX_WORDS);
}

TEST(SplitLimit, PreviousContentsOfTheVectorDoNotMatter) {
  ArgVector args;
  args.wordCount = 77;
  char tail[] = "";
  splitCommandLine(tail, &args);
  EXPECT_EQ(args.wordCount, 0);
}

}  // namespace
