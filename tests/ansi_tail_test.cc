// The tail in the ANSI code page, against a fake code page that spells
// U+0001 to U+00FF as their bytes, and a fake file system that knows the
// short names each case gives it.
#include "launcher/ansi_tail.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fake_ansi_code_page.h"

namespace {

struct SpellCase {
  const wchar_t *tail;
  std::vector<std::pair<std::wstring, std::wstring>> shortNames;  // path, its short name
  const char *spelled;            // null: refused
  const wchar_t *unspelledWord;   // what the refusal names
};

void PrintTo(const SpellCase &c, std::ostream *out) {
  for (const wchar_t *t = c.tail; *t != 0; t++) *out << (*t < 0x80 ? static_cast<char>(*t) : '?');
}

class AnsiTail : public testing::TestWithParam<SpellCase> {};

TEST_P(AnsiTail, SpellsEachWordOrNamesTheOneItCannot) {
  const SpellCase &c = GetParam();
  fakeShortNames.clear();
  for (const auto &name : c.shortNames) fakeShortNames[name.first] = name.second;
  static char out[4096];
  UnspelledWord unspelled = {nullptr, -1};
  char *spelled = spellTailInAnsi(c.tail, out, sizeof out, &unspelled);
  if (c.spelled != nullptr) {
    ASSERT_EQ(spelled, out);
    EXPECT_EQ(std::string(spelled), c.spelled);
  } else {
    EXPECT_EQ(spelled, nullptr) << spelled;
    ASSERT_NE(unspelled.start, nullptr);
    EXPECT_GE(unspelled.start, c.tail);
    EXPECT_EQ(std::wstring(unspelled.start, static_cast<size_t>(unspelled.length)), c.unspelledWord);
  }
}

const wchar_t *const LUKASZ = L"C:\\\u0141ukasz";

const SpellCase spellCases[] = {
    // What the code page spells reaches the launcher as it stands, short
    // names or not.
    {L"-p -l 2 -c 14.7456 app.hex", {{L"app.hex", L"APP~1.HEX"}}, "-p -l 2 -c 14.7456 app.hex", nullptr},
    {L"  -p\t\"caf\u00e9 x.hex\"  ", {}, "  -p\t\"caf\xe9 x.hex\"  ", nullptr},
    {L"", {}, "", nullptr},
    // An existing file, absolute, relative, quoted with blanks, after options
    // with attached and separate values; only its own word changes.
    {L"-p C:\\\u0141ukasz\\app.hex", {{L"C:\\\u0141ukasz\\app.hex", L"C:\\_UKA~1\\app.hex"}},
     "-p C:\\_UKA~1\\app.hex", nullptr},
    {L"-p \u043f\u0440\u043e\\app.hex", {{L"\u043f\u0440\u043e\\app.hex", L"___~1\\app.hex"}},
     "-p ___~1\\app.hex", nullptr},
    {L"-p  \"C:\\My \u0141ukasz\\my app.hex\"\t-x", {{L"C:\\My \u0141ukasz\\my app.hex", L"C:\\MY_UKA~1\\MYAPP~1.HEX"}},
     "-p  \"C:\\MY_UKA~1\\MYAPP~1.HEX\"\t-x", nullptr},
    {L"-l2 -c 12 -W3 /R \u0141.hex", {{L"\u0141.hex", L"_~1.HEX"}}, "-l2 -c 12 -W3 /R _~1.HEX", nullptr},
    // A quoted word that the closing quote does not end, and a word right
    // after a closing quote.
    {L"-p \"\u0141 x", {{L"\u0141 x", L"_X~1"}}, "-p \"_X~1", nullptr},
    {L"\"-p\"\u0141", {{L"\u0141", L"_~1"}}, "\"-p\"_~1", nullptr},
    // A word that begins like an option stays one.
    {L"-p -\u0141x", {{L"-\u0141x", L"-LX~1"}}, "-p -LX~1", nullptr},
    // A new file in a folder of one character.
    {L"-r \u0141\\new.hex", {{L"\u0141", L"L1"}}, "-r L1\\new.hex", nullptr},
    // A folder's short name keeps a quoted blank that has none of its own.
    {L"\"C:\\My Files\\\u0141\"", {{L"C:\\My Files\\\u0141", L"C:\\My Files\\_~1"}}, "\"C:\\My Files\\_~1\"", nullptr},
    // A new file: its folder's short name, then its own name.
    {L"-r C:\\\u0141ukasz\\new.hex", {{LUKASZ, L"C:\\_UKA~1"}}, "-r C:\\_UKA~1\\new.hex", nullptr},
    {L"-r \u0141ukasz/sub/new.hex", {{L"\u0141ukasz/sub", L"_UKA~1\\sub"}}, "-r _UKA~1\\sub/new.hex", nullptr},
    {L"-r \"C:\\\u0141ukasz\\new file.hex\"", {{LUKASZ, L"C:\\_UKA~1"}}, "-r \"C:\\_UKA~1\\new file.hex\"", nullptr},
    // Refused, naming the first word that stays unspelled:
    // a new file whose own name the code page lacks;
    {L"-r C:\\\u0141ukasz\\\u0141.hex", {{LUKASZ, L"C:\\_UKA~1"}}, nullptr, L"C:\\\u0141ukasz\\\u0141.hex"},
    // a name of nothing, a bare one, or with a folder that does not exist;
    {L"-p x.hex \u0141", {}, nullptr, L"\u0141"},
    {L"\uFF0Dr out.hex", {}, nullptr, L"\uFF0Dr"},
    {L"-p \"C:\\\u0141ukasz\\app.hex\" later", {}, nullptr, L"C:\\\u0141ukasz\\app.hex"},
    {L"-p \\\u0141.hex", {{L"", L"\\"}}, nullptr, L"\\\u0141.hex"},
    // a short name that the code page does not spell either (one that
    // Windows did not make: it hands back the long name);
    {L"-p \u0141.hex", {{L"\u0141.hex", L"\u0141.hex"}}, nullptr, L"\u0141.hex"},
    // a short name that would read as another kind of word: an option, or
    // two words, or a quote that pairs.
    {L"-p \u0141.hex", {{L"\u0141.hex", L"-L~1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p \u0141.hex", {{L"\u0141.hex", L"/L~1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p \u0141.hex", {{L"\u0141.hex", L"L 1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p  \u0141.hex", {{L"\u0141.hex", L"L 1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"\"-p\"\u0141.hex", {{L"\u0141.hex", L"L 1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p \u0141.hex", {{L"\u0141.hex", L" L1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p \"\u0141.hex\"", {{L"\u0141.hex", L"\"L1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p \u0141.hex", {{L"\u0141.hex", L"L\t1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-p \"\u0141.hex\"", {{L"\u0141.hex", L"L\"1.HEX"}}, nullptr, L"\u0141.hex"},
    {L"-r \u0141\\new.hex", {{L"\u0141", L"-1"}}, nullptr, L"\u0141\\new.hex"},
    // The first of two, and only the words are named.
    {L"\u0141a \u0141b", {{L"\u0141b", L"B"}}, nullptr, L"\u0141a"},
    {L"\u0141a \u0141b", {{L"\u0141a", L"A"}}, nullptr, L"\u0141b"},
    {L"\u0141a\t \u0141b", {{L"\u0141a", L"A"}, {L"\u0141b", L"B"}}, "A\t B", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Tails, AnsiTail, testing::ValuesIn(spellCases));

// A tail whose short names do not fit the room is refused at the word that
// does not fit, and nothing is written past the room.
TEST(AnsiTailRoom, RefusesAWordThatDoesNotFit) {
  fakeShortNames = {{L"\u0141", L"LONGNAME.HEX"}};
  char out[32];
  memset(out, 'z', sizeof out);
  UnspelledWord unspelled = {nullptr, 0};
  EXPECT_EQ(spellTailInAnsi(L"-p -c 12 \u0141", out, 12, &unspelled), nullptr);
  EXPECT_EQ(std::wstring(unspelled.start, static_cast<size_t>(unspelled.length)), L"\u0141");
  EXPECT_EQ(std::string(out + 12, 4), "zzzz");
  EXPECT_STREQ(spellTailInAnsi(L"-p -c 12 \u0141", out, 22, &unspelled), "-p -c 12 LONGNAME.HEX");
  // Each word fits on its own, but not the two together.
  fakeShortNames = {{L"\u0141", L"ABCDEF"}};
  memset(out, 'z', sizeof out);
  EXPECT_EQ(spellTailInAnsi(L"\u0141 \u0141", out, 13, &unspelled), nullptr);
  EXPECT_EQ(unspelled.start[-1], L' ');
  EXPECT_EQ(std::string(out + 13, 3), "zzz");
  EXPECT_STREQ(spellTailInAnsi(L"\u0141 \u0141", out, 14, &unspelled), "ABCDEF ABCDEF");
  // A tail that spells as it stands, in the room it needs and no less.
  EXPECT_STREQ(spellTailInAnsi(L"-p x.hex", out, 9, &unspelled), "-p x.hex");
  memset(out, 'z', sizeof out);
  EXPECT_EQ(spellTailInAnsi(L"-p x.hex", out, 8, &unspelled), nullptr);
  EXPECT_EQ(std::string(out + 8, 8), "zzzzzzzz");
}

// A word longer than any path that Windows takes is not looked up (nor
// copied past the room kept for paths), even where a short name would be
// known for it.
TEST(AnsiTailRoom, LooksUpNoWordLongerThanAPath) {
  for (size_t length : {32767u, 32768u, 40000u}) {
    std::wstring word = L"\u0141" + std::wstring(length - 1, L'a');
    fakeShortNames = {{word, L"SHORT"}};
    static char out[3 * 40000 + 16];
    UnspelledWord unspelled = {nullptr, 0};
    const char *spelled = spellTailInAnsi((L"-p " + word).c_str(), out, sizeof out, &unspelled);
    if (length < 32768) {
      EXPECT_STREQ(spelled, "-p SHORT") << length;
    } else {
      EXPECT_EQ(spelled, nullptr) << length;
      EXPECT_EQ(unspelled.length, static_cast<int>(length));
    }
  }
}

}  // namespace
