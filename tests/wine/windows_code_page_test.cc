// The program started from Unicode command lines, as Explorer, a shortcut or
// a Unicode build tool starts it: a tail that the ANSI code page spells
// exactly means what its bytes mean; a tail holding a character that the
// code page lacks is refused, never read as a look-alike ("best fit").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/expected_usage.h"
#include "tests/json_text.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

struct Outcome {
  std::u16string commandLine;
  const char *hexFile;  // as the record's JSON holds it, or null: refused
};

// Runs them all in one helper, under the locale given (and so its code
// page), and checks each outcome: the usage box and status 1 with no call of
// the library, or a whole run whose dialog received this hex file.
void expectOutcomes(const std::vector<Outcome> &cases, const std::vector<std::string> &locale = {},
                    const std::string &program = "") {
  std::vector<std::u16string> commandLines;
  commandLines.reserve(cases.size());
  for (const Outcome &c : cases) commandLines.push_back(c.commandLine);
  std::vector<RunLines> runs = runManyUnderWine(commandLines, locale, program);
  for (size_t i = 0; i < cases.size(); i++) {
    const RunLines &run = runs[i];
    std::string runKey = "{\"run\":" + std::to_string(i), shown = "case " + std::to_string(i) + ":";
    for (const std::string &line : run) shown += "\n  " + line.substr(0, 200);
    if (cases[i].hexFile == nullptr) {
      EXPECT_EQ(run, RunLines{runKey + ",\"status\":1,\"box\":[" + jsonText(EXPECTED_USAGE_TEXT) + "]}"}) << shown;
      continue;
    }
    ASSERT_EQ(run.size(), 4u) << shown;
    EXPECT_EQ(run[0], INIT_RECORD) << shown;
    EXPECT_EQ(recordValue(run[1], "hexFile"), cases[i].hexFile) << shown;
    EXPECT_EQ(run[2], RELEASE_RECORD) << shown;
    EXPECT_EQ(run[3], runKey + ",\"status\":0,\"box\":null}") << shown;
  }
}

// Each character that code page 1252 lacks, and whose best fit Windows would
// hand over as a look-alike ('"', '-', '/', 'L', "14"), in a file name, as
// the start of an option word, and in an option value.
TEST(CodePage1252, RefusesEveryLookAlike) {
  std::vector<Outcome> cases;
  for (const std::u16string lookAlike : {u"\uFF02", u"\uFF0D", u"\u2215", u"\u0141", u"\uFF11\uFF14"}) {
    cases.push_back({u"tolvex.exe -p " + lookAlike + u"odz.hex", nullptr});
    cases.push_back({u"tolvex.exe " + lookAlike + u"r out.hex", nullptr});
    cases.push_back({u"tolvex.exe -p -c " + lookAlike + u" x.hex", nullptr});
    cases.push_back({u"tolvex.exe -l" + lookAlike + u" -p x.hex", nullptr});
  }
  // Neither a quoted word nor the words after the hex file are exempt.
  cases.push_back({u"tolvex.exe -p \"my \u0141.hex\"", nullptr});
  cases.push_back({u"tolvex.exe -p x.hex \u0141", nullptr});
  // An unpaired surrogate and a character beyond the BMP have no spelling.
  cases.push_back({u"tolvex.exe -p \xD800x.hex", nullptr});
  cases.push_back({u"tolvex.exe -p \U0001F600.hex", nullptr});
  expectOutcomes(cases);
}

TEST(CodePage1252, TakesWhatItSpellsAsItsBytes) {
  expectOutcomes({
      {u"tolvex.exe -p caf\u00e9.hex", R"("caf\u00e9.hex")"},
      {u"tolvex.exe -p \u201Cx\u201D.hex", R"("\u0093x\u0094.hex")"},  // 1252 spells these quotes
      {u"tolvex.exe -p \u20AC\u0152\u2122.hex", R"("\u0080\u008c\u0099.hex")"},
      {u"tolvex.exe -p \u00ff\u00a0.hex", R"("\u00ff\u00a0.hex")"},
      {u"tolvex.exe -p \"my file.hex\"", R"("my file.hex")"},
      {u"tolvex.exe", "null"},
      // The program name is never converted: only the tail is looked at.
      {u"C:\\\u0141ukasz\\tolvex.exe -p x.hex", R"("x.hex")"},
      {u"\"C:\\\uFF0D \u0141\\tolvex.exe\" -p x.hex", R"("x.hex")"},
  });
}

// The program itself in a folder whose name 1252 cannot spell.
TEST(CodePage1252, RunsFromAFolderItCannotSpell) {
  std::string ascii = testFileBase("."), dir = ascii + "\xc5\x81ukasz";  // Łukasz, in UTF-8 as Unix names it
  ASSERT_TRUE(freshFolderWith(dir, {buildFile("tolvex.exe"), buildFile("zarnite.dll")}));
  std::u16string path;
  for (char c : windowsPath(ascii)) path += static_cast<char16_t>(c);
  path += u"\u0141ukasz";
  expectOutcomes({{u"\"" + path + u"\\tolvex.exe\" -p x.hex", R"("x.hex")"},
                  {u"\"" + path + u"\\tolvex.exe\" -p \u0141.hex", nullptr}},
                 {"LC_ALL=C.UTF-8"}, dir + "/tolvex.exe");
}

// A double-byte code page: Wine takes it from the locale. 932 has no yen sign
// of its own (its 0x5C is the backslash), and spells Japanese in two bytes,
// the second of which may be a backslash.
TEST(CodePage932, RefusesWhatItLacksAndTakesJapaneseAsItsBytes) {
  expectOutcomes({{u"tolvex.exe -p C:\u00a5x.hex", nullptr},
                  {u"tolvex.exe -p \u0141.hex", nullptr},
                  {u"tolvex.exe -p \u65e5\u672c\u8a9e.hex", R"("\u0093\u00fa\u0096{\u008c\u00ea.hex")"},
                  {u"tolvex.exe -p \"\u8868 \u30bd.hex\"", R"("\u0095\\ \u0083\\.hex")"},
                  {u"tolvex.exe -p x.hex", R"("x.hex")"}},
                 {"LC_ALL=ja_JP.UTF-8", "LANG=ja_JP.UTF-8"});
}

// Code page UTF-8 (65001), which Wine takes for a locale with no ANSI code
// page of its own: every character is spelled, as its UTF-8 bytes, so a
// fullwidth hyphen is text, not an option; only an unpaired surrogate has
// no spelling.
TEST(CodePageUtf8, SpellsEveryCharacterButAnUnpairedSurrogate) {
  expectOutcomes({{u"tolvex.exe -p \u0141odz.hex", R"("\u00c5\u0081odz.hex")"},
                  {u"tolvex.exe \uFF0Dr out.hex", R"("\u00ef\u00bc\u008dr")"},
                  {u"tolvex.exe -p \U0001F600.hex", R"("\u00f0\u009f\u0098\u0080.hex")"},
                  {u"tolvex.exe -p \xD800x.hex", nullptr},
                  {u"tolvex.exe -p x\xDC00.hex", nullptr}},
                 {"LC_ALL=hi_IN.UTF-8", "LANG=hi_IN.UTF-8"});
}

}  // namespace
