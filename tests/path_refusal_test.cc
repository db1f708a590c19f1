// The box that refuses a hex file whose path is too long for the library,
// its whole text against tests/expected_path_refusal.h: the word, shown by
// its start where it is long, and the path's length.
#include "launcher/path_refusal.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/expected_path_refusal.h"
#include "tests/utf8.h"

namespace {

std::string composed(const std::wstring &word, int pathLength) {
  wchar_t text[PATH_REFUSAL_ROOM];
  wmemset(text, L'z', PATH_REFUSAL_ROOM);
  composePathRefusal({word.data(), static_cast<int>(word.size()), WORD_TOO_LONG, pathLength}, text);
  EXPECT_NE(std::wstring(text, PATH_REFUSAL_ROOM).find(L'\0'), std::wstring::npos);
  return utf8(std::wstring(text));
}

TEST(PathRefusal, NamesTheWordAndThePathsLength) {
  EXPECT_EQ(composed(L"app.hex", 260), expectedPathRefusal("app.hex", "260"));
  EXPECT_EQ(composed(L"C:\\\u0141ukasz\\x.hex", 32767), expectedPathRefusal("C:\\\xc5\x81ukasz\\x.hex", "32767"));
  EXPECT_EQ(std::wstring(PATH_REFUSAL_CAPTION), L"TOLVEX.EXE Path Too Long");
}

// A long word is shown as the other box shows it: its first 200 characters
// and "...", never half a pair of surrogates.
TEST(PathRefusal, ShowsTheStartOfALongWord) {
  std::wstring word = L"C:\\" + std::wstring(196, L'a');
  EXPECT_EQ(composed(word + L"\\", 1000), expectedPathRefusal(utf8(word) + "\\", "1000"));
  EXPECT_EQ(composed(word + L"\\b", 1000), expectedPathRefusal(utf8(word) + "\\...", "1000"));
  EXPECT_EQ(composed(word + L"\xD83D\xDE00", 1000), expectedPathRefusal(utf8(word) + "...", "1000"));
  EXPECT_EQ(composed(L"C:\\" + std::wstring(32764, L'\u0141'), 32767),
            expectedPathRefusal("C:\\" + utf8(std::wstring(197, L'\u0141')) + "...", "32767"));
}

}  // namespace
