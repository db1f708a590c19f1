// The word rule on UTF-16 text against the 8-bit splitter on the same line:
// both must find the same words. Each character beyond ASCII stands in the
// 8-bit line as one high byte, as a code page spells it.
#include "args/tail_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "args/command_line.h"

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

class TailWords : public testing::TestWithParam<const char16_t *> {};

TEST_P(TailWords, FindsTheWordsOfTheEightBitSplitter) {
  std::u16string line = GetParam();
  EXPECT_EQ(wideRuleWords(line), splitterWords(line));
}

// Characters whose low byte is a blank or a quote (U+0120, U+0909, U+0922,
// U+FF02, U+FF20) separate nothing, and neither do look-alike blanks
// (U+3000, U+00A0); a run of over 16 characters reaches the library search
// on 8-bit text and the plain loop on UTF-16, and one that ends at the 17th
// character ends where that search begins; a tab ends a long run as a
// space does.
INSTANTIATE_TEST_SUITE_P(
    Lines, TailWords,
    testing::Values(u"", u" \t ", u"-p -l 2 -c 14.7456 app.hex", u"-p C:\\\u0141ukasz\\app.hex",
                    u"\"C:\\My \u0141ukasz\\app.hex\" x", u"a\u0120b\u0909c \u0922d\u0922 e",
                    u"\uFF02a b\uFF02 \u3000c\u00A0d", u"\"\u043f\u0440\u043e \u0435\u043a\u0442\"x y",
                    u"\"unclosed \u0141 \t", u"\"\"\"\" \"\" q", u"a\"b c\"d", u"x \"",
                    u"\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141\u0141"
                    u"\u0141\u0141\u0141 next",
                    u"                    \t\t\t\t   \u0141 \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u0120bb\" tail  ",
                    u"\U0001F600 \xD800 \xDC00x",
                    // Runs that end right where the inline scan hands over (16).
                    u"                \u0141 x", u"\u0141bcdefghijklmnop q", u"\"\u0141bcdefghijklmnop\"q r",
                    u"a                b", u"\u0141bcdefghijklmnopq r", u"\"\u0141bcdefghijklmnopq\"r s",
                    u"x \"an unclosed \u0141 word longer than sixteen", u"x \u0141-a-plain-word-longer-than-sixteen",
                    // A tab ends a long word too, where the run is searched.
                    u"-p \u0141ukasz_Kowalski_firmware.hex\t-l 2", u"\u0141bcdefghijklmnopq\tr"));

}  // namespace
