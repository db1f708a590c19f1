// The box that refuses a word that the code page cannot spell, its whole
// text against tests/expected_spelling_refusal.h: for the hex file and for
// an option or its value, in any code page's number, with a long word shown
// by its start and never half a pair of surrogates.
#include "launcher/spelling_refusal.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/expected_spelling_refusal.h"
#include "tests/utf8.h"

namespace {

std::string composed(const std::wstring &word, unsigned codePage, WordRefusal reason = WORD_UNSPELLED) {
  wchar_t text[SPELLING_REFUSAL_ROOM];
  wmemset(text, L'z', SPELLING_REFUSAL_ROOM);
  composeSpellingRefusal({word.data(), static_cast<int>(word.size()), reason, 0}, codePage, text);
  EXPECT_NE(std::wstring(text, SPELLING_REFUSAL_ROOM).find(L'\0'), std::wstring::npos);
  return utf8(std::wstring(text));
}

TEST(SpellingRefusal, NamesTheWordAndTheCodePage) {
  EXPECT_EQ(composed(L"C:\\\u0141ukasz\\\u0141.hex", 1252),
            expectedSpellingRefusal("C:\\\xc5\x81ukasz\\\xc5\x81.hex", "1252"));
  EXPECT_EQ(composed(L"\uFF0Dr", 932), expectedSpellingRefusal("\xef\xbc\x8dr", "932"));
  for (unsigned codePage : {0u, 9u, 10u, 99u, 100u, 437u, 1250u, 10000u, 65001u, 4294967295u})
    EXPECT_EQ(composed(L"x", codePage), expectedSpellingRefusal("x", std::to_string(codePage)));
  EXPECT_EQ(std::wstring(SPELLING_REFUSAL_CAPTION), L"TOLVEX.EXE Command Line");
}

// An option or its value was never looked up, and the box says nothing of
// files: only that it is no hex file, and what to type instead.
TEST(SpellingRefusal, SaysOfAnOptionOnlyWhatIsTrueOfIt) {
  EXPECT_EQ(composed(L"-l\u0141", 1252, OPTION_UNSPELLED), expectedOptionSpellingRefusal("-l\xc5\x81", "1252"));
  EXPECT_EQ(composed(std::wstring(300, L'\u0141'), 65001, OPTION_UNSPELLED),
            expectedOptionSpellingRefusal(utf8(std::wstring(200, L'\u0141')) + "...", "65001"));
}

// A long word is shown by its first 200 characters, never half a pair of
// surrogates, and "...".
TEST(SpellingRefusal, ShowsTheStartOfALongWord) {
  std::wstring word(199, L'a');
  EXPECT_EQ(composed(word + L"\u0141", 1250), expectedSpellingRefusal(std::string(199, 'a') + "\xc5\x81", "1250"));
  EXPECT_EQ(composed(word + L"\u0141b", 1250),
            expectedSpellingRefusal(std::string(199, 'a') + "\xc5\x81...", "1250"));
  EXPECT_EQ(composed(word + L"\xD83D\xDE00", 1250), expectedSpellingRefusal(std::string(199, 'a') + "...", "1250"));
  EXPECT_EQ(composed(word + L"\xDBFF\xDFFF", 1250), expectedSpellingRefusal(std::string(199, 'a') + "...", "1250"));
  EXPECT_EQ(composed(word + L"\xD800\xDC00", 1250), expectedSpellingRefusal(std::string(199, 'a') + "...", "1250"));
  EXPECT_EQ(composed(word + L"\xD83Dx", 1250), expectedSpellingRefusal(std::string(199, 'a') + "...", "1250"));
  EXPECT_EQ(composed(word + L"\xDC00\xD800x", 1250),
            expectedSpellingRefusal(std::string(199, 'a') + "\xef\xbf\xbd...", "1250"));
  // Exactly 200 characters are shown whole, an unpaired surrogate last.
  EXPECT_EQ(composed(word + L"\xD83D", 1250), expectedSpellingRefusal(std::string(199, 'a') + "\xef\xbf\xbd", "1250"));
  EXPECT_EQ(composed(std::wstring(32767, L'\u0141'), 1250),
            expectedSpellingRefusal(utf8(std::wstring(200, L'\u0141')) + "...", "1250"));
}

}  // namespace
