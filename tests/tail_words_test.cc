// The word rule on UTF-16 text against the 8-bit splitter on the same line:
// both must find the same words, and the spans of findWords hold them and
// the blanks and quotes between them, the first 100 of a longer tail. Each character beyond ASCII stands in the
// 8-bit line as one high byte, as a code page spells it.
#include "args/tail_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "args/command_line.h"
#include "tests/row_name.h"

namespace {

std::string asBytes(const std::u16string &text) {
  std::string bytes;
  for (char16_t c : text) bytes += static_cast<char>(c < 0x80 ? c : 0x80 | (c & 0x7F));
  return bytes;
}

std::vector<std::string> splitterWords(const std::u16string &line) {
  std::string buffer = asBytes(line);
  ArgVector args;
  EXPECT_EQ(splitCommandLine(&buffer[0], &args), 1);
  return {args.words, args.words + args.wordCount};
}

std::vector<std::string> wideRuleWords(const std::u16string &line) {
  std::vector<std::string> words;
  const char16_t *word = nullptr, *end;
  for (const char16_t *p = line.c_str(); (end = nextWord(p, &word)) != nullptr; p = end + (*end != 0))
    words.push_back(asBytes(std::u16string(word, end)));
  return words;
}

struct TailWordsCase {
  const char *name;
  const char16_t *line;
};

void PrintTo(const TailWordsCase &c, std::ostream *out) { *out << c.name; }

class TailWords : public testing::TestWithParam<TailWordsCase> {};

TEST_P(TailWords, FindsTheWordsOfTheEightBitSplitter) {
  std::u16string line = GetParam().line;
  EXPECT_EQ(wideRuleWords(line), splitterWords(line));
}

// The spans hold the same words, and between and after them only blanks
// and quotes: laid end to end, they are the tail again.
TEST_P(TailWords, SpansAreTheSplittersWordsAndTheBlanksBetween) {
  std::u16string line = GetParam().line;
  TailSpans<const char16_t> spans;
  findWords(line.c_str(), &spans);
  std::vector<std::string> words;
  std::u16string whole;
  for (int i = 0; i < spans.count; i++) {
    const WordSpan<const char16_t> &span = spans.words[i];
    std::u16string between(span.before, span.start);
    EXPECT_EQ(between.find_first_not_of(u" \t\""), std::u16string::npos) << i;
    // Past the character that ended the word before it, a quote opens it.
    std::u16string opening = i == 0 ? between : between.substr(1);
    EXPECT_EQ(span.quoted, !opening.empty() && opening.back() == u'"') << i;
    words.push_back(asBytes(std::u16string(span.start, static_cast<size_t>(span.length))));
    whole += between + std::u16string(span.start, static_cast<size_t>(span.length));
  }
  EXPECT_EQ(spans.tail, line.c_str());
  EXPECT_EQ(spans.length, static_cast<int>(line.size()));
  std::u16string rest(spans.rest);
  EXPECT_EQ(rest.find_first_not_of(u" \t\""), std::u16string::npos);
  EXPECT_EQ(whole + rest, line);
  EXPECT_EQ(words, splitterWords(line));
}

// Characters whose low byte is a blank or a quote (U+0120, U+0909, U+0922,
// U+FF02, U+FF20) separate nothing, and neither do look-alike blanks
// (U+3000, U+00A0); a run of over 16 characters reaches the library search
// on 8-bit text, and one that ends at the 17th character ends where that
// search begins; a tab ends a long run as a space does.
const TailWordsCase tailWordsCases[] = {
    {"empty", u""},
    {"only_blanks", u" \t "},
    {"typical", u"-p -l 2 -c 14.7456 app.hex"},
    {"path_beyond_ascii", u"-p C:\\\u0141ukasz\\app.hex"},
    {"quoted_path", u"\"C:\\My \u0141ukasz\\app.hex\" x"},
    {"low_byte_blanks_and_quotes", u"a\u0120b\u0909c \u0922d\u0922 e"},
    {"look_alike_quotes_and_blanks", u"\uFF02a b\uFF02 \u3000c\u00A0d"},
    {"quoted_cyrillic", u"\"\u043f\u0440\u043e \u0435\u043a\u0442\"x y"},
    {"unclosed", u"\"unclosed \u0141 \t"},
    {"quotes_only", u"\"\"\"\" \"\" q"},
    {"quotes_inside_words", u"a\"b c\"d"},
    {"lone_quote_at_end", u"x \""},
    {"long_word", u"\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141"
                  u"\u0141\u0141\u0141 next"},
    {"long_blanks_and_quoted_word", u"                    \t\t\t\t   \u0141 \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u0120bb\" tail  "},
    {"surrogates", u"\U0001F600 \xD800 \xDC00x"},
    // Runs that end right where the inline scan hands over (16).
    {"blanks_of_16", u"                \u0141 x"},
    {"word_of_16", u"\u0141bcdefghijklmnop q"},
    {"quoted_word_of_16", u"\"\u0141bcdefghijklmnop\"q r"},
    {"blanks_of_16_between", u"a                b"},
    {"word_of_17", u"\u0141bcdefghijklmnopq r"},
    {"quoted_word_of_17", u"\"\u0141bcdefghijklmnopq\"r s"},
    {"long_unclosed", u"x \"an unclosed \u0141 word longer than sixteen"},
    {"long_plain_word", u"x \u0141-a-plain-word-longer-than-sixteen"},
    // A tab ends a long word too, where the run is searched.
    {"tab_ends_long_word", u"-p \u0141ukasz_Kowalski_firmware.hex\t-l 2"},
    {"tab_ends_word_of_17", u"\u0141bcdefghijklmnopq\tr"},
};

INSTANTIATE_TEST_SUITE_P(Lines, TailWords, testing::ValuesIn(tailWordsCases), RowName());

// Of a tail of more words, the first 100 are kept; the rest of the tail
// begins where the 100th ended.
TEST(TailWordSpans, KeepTheFirstHundredWords) {
  std::u16string line;
  for (int i = 0; i < 100; i++) line += u"w ";
  line += u"\"x y\" z ";
  TailSpans<const char16_t> spans;
  findWords(line.c_str(), &spans);
  EXPECT_EQ(spans.count, 100);
  EXPECT_EQ(spans.rest, line.c_str() + 199);
  EXPECT_EQ(std::u16string(spans.rest), u" \"x y\" z ");
  EXPECT_EQ(spans.length, static_cast<int>(line.size()));
}

}  // namespace
