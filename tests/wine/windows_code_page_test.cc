// The program started from Unicode command lines, as Explorer, a shortcut or
// a Unicode build tool starts it: a tail that the ANSI code page spells
// exactly means what its bytes mean; a tail holding a character that the
// code page lacks is refused, never read as a look-alike ("best fit").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/expected_spelling_refusal.h"
#include "tests/expected_usage.h"
#include "tests/json_text.h"
#include "tests/utf8.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

struct Outcome {
  std::u16string commandLine;
  const char *hexFile;       // as the record's JSON holds it; null: refused
  // When refused, the word that the box names; empty: the usage box. The {}
  // lets rows leave it out under GCC's -Wmissing-field-initializers.
  std::u16string unspelled{};  // NOLINT(readability-redundant-member-init)
};

// Runs them all in one helper, under the locale given (and so its code
// page), and checks each outcome: a box (the one that names the word the
// code page cannot spell, or the usage box) and status 1 with no call of
// the library, or a whole run whose dialog received this hex file.
void expectOutcomes(const std::vector<Outcome> &cases, const std::vector<std::string> &locale = {},
                    const std::string &codePage = "1252", const std::string &program = "") {
  std::vector<std::u16string> commandLines;
  commandLines.reserve(cases.size());
  for (const Outcome &c : cases) commandLines.push_back(c.commandLine);
  std::vector<RunLines> runs = runManyUnderWine(commandLines, locale, program);
  for (size_t i = 0; i < cases.size(); i++) {
    const RunLines &run = runs[i];
    std::string runKey = "{\"run\":" + std::to_string(i), shown = "case " + std::to_string(i) + ":";
    for (const std::string &line : run) shown += "\n  " + line.substr(0, 300);
    if (cases[i].hexFile == nullptr) {
      std::string box = cases[i].unspelled.empty()
                            ? boxJson(EXPECTED_USAGE_CAPTION, EXPECTED_USAGE_TEXT)
                            : boxJson(EXPECTED_SPELLING_CAPTION, expectedSpellingRefusal(utf8(cases[i].unspelled), codePage));
      EXPECT_EQ(run, RunLines{runKey + ",\"status\":1,\"box\":" + box + "}"}) << shown;
      continue;
    }
    ASSERT_EQ(run.size(), 4u) << shown;
    EXPECT_EQ(requiredPart(run[0]), INIT_RECORD) << shown;
    EXPECT_EQ(recordValue(run[1], "hexFile"), cases[i].hexFile) << shown;
    EXPECT_EQ(requiredPart(run[2]), RELEASE_RECORD) << shown;
    EXPECT_EQ(run[3], runKey + ",\"status\":0,\"box\":null}") << shown;
  }
}

// Each character that code page 1252 lacks, and whose best fit Windows would
// hand over as a look-alike ('"', '-', '/', 'L', "14"), in a file name, as
// the start of an option word, and in an option value: the box names the
// word, since no file of that name exists.
TEST(CodePage1252, RefusesEveryLookAlike) {
  std::vector<Outcome> cases;
  for (const std::u16string lookAlike : {u"\uFF02", u"\uFF0D", u"\u2215", u"\u0141", u"\uFF11\uFF14"}) {
    cases.push_back({u"tolvex.exe -p " + lookAlike + u"odz.hex", nullptr, lookAlike + u"odz.hex"});
    cases.push_back({u"tolvex.exe " + lookAlike + u"r out.hex", nullptr, lookAlike + u"r"});
    cases.push_back({u"tolvex.exe -p -c " + lookAlike + u" x.hex", nullptr, lookAlike});
    cases.push_back({u"tolvex.exe -l" + lookAlike + u" -p x.hex", nullptr, u"-l" + lookAlike});
  }
  // Neither a quoted word nor the words after the hex file are exempt.
  cases.push_back({u"tolvex.exe -p \"my \u0141.hex\"", nullptr, u"my \u0141.hex"});
  cases.push_back({u"tolvex.exe -p x.hex \u0141", nullptr, u"\u0141"});
  // An unpaired surrogate and a character beyond the BMP have no spelling.
  cases.push_back({u"tolvex.exe -p \xD800x.hex", nullptr, u"\xD800x.hex"});
  cases.push_back({u"tolvex.exe -p \U0001F600.hex", nullptr, u"\U0001F600.hex"});
  // A refusal that the code page has nothing to do with keeps the usage box.
  cases.push_back({u"tolvex.exe -p -x caf\u00e9.hex", nullptr});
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
  freshFolderWith(dir, {buildFile("tolvex.exe"), buildFile("zarnite.dll")});
  std::u16string path;
  for (char c : windowsPath(ascii)) path += static_cast<char16_t>(c);
  path += u"\u0141ukasz";
  expectOutcomes({{u"\"" + path + u"\\tolvex.exe\" -p x.hex", R"("x.hex")"},
                  {u"\"" + path + u"\\tolvex.exe\" -p \u0141.hex", nullptr, u"\u0141.hex"}},
                 {"LC_ALL=C.UTF-8"}, "1252", dir + "/tolvex.exe");
}

// A double-byte code page: Wine takes it from the locale. 932 has no yen sign
// of its own (its 0x5C is the backslash), and spells Japanese in two bytes,
// the second of which may be a backslash.
TEST(CodePage932, RefusesWhatItLacksAndTakesJapaneseAsItsBytes) {
  expectOutcomes({{u"tolvex.exe -p C:\u00a5x.hex", nullptr, u"C:\u00a5x.hex"},
                  {u"tolvex.exe -p \u0141.hex", nullptr, u"\u0141.hex"},
                  {u"tolvex.exe -p \u65e5\u672c\u8a9e.hex", R"("\u0093\u00fa\u0096{\u008c\u00ea.hex")"},
                  {u"tolvex.exe -p \"\u8868 \u30bd.hex\"", R"("\u0095\\ \u0083\\.hex")"},
                  {u"tolvex.exe -p x.hex", R"("x.hex")"}},
                 {"LC_ALL=ja_JP.UTF-8", "LANG=ja_JP.UTF-8"}, "932");
}

// Code page UTF-8 (65001), which Wine takes for a locale with no ANSI code
// page of its own: every character is spelled, as its UTF-8 bytes, so a
// fullwidth hyphen is text, not an option; only an unpaired surrogate has
// no spelling. A command line as long as Windows allows, of characters that
// take three bytes each, is spelled whole.
TEST(CodePageUtf8, SpellsEveryCharacterButAnUnpairedSurrogate) {
  expectOutcomes({{u"tolvex.exe -p x.hex " + std::u16string(32700, u'\u4e2d'), R"("x.hex")"},
                  {u"tolvex.exe x", R"("x")"},  // a tail of one byte
                  {u"tolvex.exe -p \u0141odz.hex", R"("\u00c5\u0081odz.hex")"},
                  {u"tolvex.exe \uFF0Dr out.hex", R"("\u00ef\u00bc\u008dr")"},
                  {u"tolvex.exe -p \U0001F600.hex", R"("\u00f0\u009f\u0098\u0080.hex")"},
                  {u"tolvex.exe -p \xD800x.hex", nullptr, u"\xD800x.hex"},
                  {u"tolvex.exe -p x\xDC00.hex", nullptr, u"x\xDC00.hex"}},
                 {"LC_ALL=hi_IN.UTF-8", "LANG=hi_IN.UTF-8"}, "65001");
}

// Hex files in folders that the code page cannot spell reach the library by
// their short names, as Windows gives them; the rest of the line is kept.
struct FolderFile {
  std::u16string folder;  // below the test's own folder
  std::u16string name;
  size_t size;            // each its own, so that the size names the file
};

struct ShortNameRow {
  std::u16string options, path, after;  // the command line: tolvex.exe options path after
  std::u16string named;                 // what the library must receive a short name of
  std::u16string tail;                  // appended to that short name (a new file's own name)
  long long size;                       // the file's, as the library reads it by that name; -1: none
};

// The size of a row that the box refuses, naming the word in its "named".
constexpr long long REFUSED = -2;

std::u16string widened(const std::string &ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class ShortNames : public testing::Test {
protected:
  // Makes the folders and files under a fresh folder of the test's own.
  void makeFiles(const std::vector<FolderFile> &files) {
    base = testFileBase(".names");
    std::filesystem::remove_all(base);
    for (const FolderFile &f : files) {
      std::filesystem::path folder = std::filesystem::path(base) / utf8(f.folder);
      std::filesystem::create_directories(folder);
      std::ofstream(folder / utf8(f.name), std::ios::binary) << std::string(f.size, ':');
    }
    absolute = widened(windowsPath(base));
    std::string relativePath = std::filesystem::relative(base).string();
    for (char &c : relativePath) c = c == '/' ? '\\' : c;
    relative = widened(relativePath);
  }

  // The short name that Windows gives path, under the same locale.
  std::string shortNameOf(const std::u16string &path, const std::vector<std::string> &locale) {
    ProcessOutcome helper = runWineHelper({"short", utf8(path)}, locale);
    std::string json = recordValue(helper.out, "short"), name;
    EXPECT_TRUE(json.size() > 2 && json.find("\\u") == std::string::npos)
        << utf8(path) << " has no short name that every code page spells: " << helper.out << helper.err;
    for (size_t i = 1; i + 1 < json.size(); i++) name += json[i += json[i] == '\\'];
    return name;
  }

  void expectRows(const std::vector<ShortNameRow> &rows, const std::vector<std::string> &locale,
                  const std::string &codePage) {
    std::vector<std::u16string> commandLines;
    commandLines.reserve(rows.size());
    for (const ShortNameRow &row : rows) commandLines.push_back(u"tolvex.exe " + row.options + row.path + row.after);
    std::vector<RunLines> runs = runManyUnderWine(commandLines, locale);
    for (size_t i = 0; i < rows.size(); i++) {
      const ShortNameRow &row = rows[i];
      std::string runKey = "{\"run\":" + std::to_string(i), shown = "[" + utf8(commandLines[i]) + "]:";
      for (const std::string &line : runs[i]) shown += "\n  " + line.substr(0, 400);
      if (row.size == REFUSED) {
        EXPECT_EQ(runs[i], RunLines{runKey + ",\"status\":1,\"box\":" +
                                    boxJson(EXPECTED_SPELLING_CAPTION, expectedSpellingRefusal(utf8(row.named), codePage)) +
                                    "}"})
            << shown;
        continue;
      }
      ASSERT_EQ(runs[i].size(), 4u) << shown;
      EXPECT_EQ(recordValue(runs[i][1], "hexFile"), jsonText((shortNameOf(row.named, locale) + utf8(row.tail)).c_str()))
          << shown;
      EXPECT_EQ(recordValue(runs[i][1], "hexFileOpened"), row.size >= 0 ? "true" : "false") << shown;
      EXPECT_EQ(recordValue(runs[i][1], "hexFileSize"), row.size >= 0 ? std::to_string(row.size) : "") << shown;
      EXPECT_EQ(runs[i][3], runKey + ",\"status\":0,\"box\":null}") << shown;
    }
  }

  std::string base;
  std::u16string absolute, relative;  // the test's folder as Windows names it, from / and from the working folder
};

const std::u16string LUKASZ = u"\u0141ukasz Kowalski", PROJECT = u"\u043f\u0440\u043e\u0435\u043a\u0442",
                     DATA = u"\u6570\u636e", KOREA = u"\ud55c\uad6d";

// 1252 lacks the Polish L-stroke, Cyrillic and Chinese.
TEST_F(ShortNames, ReachFilesInFoldersThat1252CannotSpell) {
  makeFiles({{LUKASZ + u"/" + PROJECT, u"app.hex", 1111}, {DATA, u"fw.hex", 2222}});
  std::u16string app = u"\\" + LUKASZ + u"\\" + PROJECT + u"\\app.hex", fw = u"\\" + DATA + u"\\fw.hex";
  std::u16string newFile = u"\\" + LUKASZ + u"\\" + PROJECT + u"\\new.hex";
  expectRows(
      {
          // absolute and quoted, with blanks; relative; after attached and separate values
          {u"-p \"", absolute + app, u"\"", absolute + app, u"", 1111},
          {u"-p ", relative + fw, u"", relative + fw, u"", 2222},
          {u"-l2 -c 14.7456 -W 3 /R \"", relative + app, u"\" extra", relative + app, u"", 1111},
          {u"-v ", absolute + fw, u"\t", absolute + fw, u"", 2222},
          // a new file in such a folder, absolute and relative
          {u"-r \"", absolute + newFile, u"\"", absolute + u"\\" + LUKASZ + u"\\" + PROJECT, u"\\new.hex", -1},
          {u"-r ", relative + u"\\" + DATA + u"\\new.hex", u"", relative + u"\\" + DATA, u"\\new.hex", -1},
          // a new file whose own name 1252 cannot spell; a folder that is not there
          {u"-r \"", absolute + u"\\" + LUKASZ + u"\\\u0141\u00f3d\u017a.hex", u"\"",
           absolute + u"\\" + LUKASZ + u"\\\u0141\u00f3d\u017a.hex", u"", REFUSED},
          {u"-p ", absolute + u"\\" + DATA + u"x\\fw.hex", u"", absolute + u"\\" + DATA + u"x\\fw.hex", u"", REFUSED},
      },
      {"LC_ALL=C.UTF-8"}, "1252");
}

// 932 spells Cyrillic and Japanese, but not the L-stroke nor Korean.
TEST_F(ShortNames, ReachFilesInFoldersThat932CannotSpell) {
  makeFiles({{LUKASZ + u"/" + KOREA, u"app.hex", 3333}});
  std::u16string folder = u"\\" + LUKASZ + u"\\" + KOREA;
  expectRows(
      {
          {u"-p \"", absolute + folder + u"\\app.hex", u"\"", absolute + folder + u"\\app.hex", u"", 3333},
          {u"-p -c 12 \"", relative + folder + u"\\app.hex", u"\"", relative + folder + u"\\app.hex", u"", 3333},
          {u"-r \"", absolute + folder + u"\\new.hex", u"\"", absolute + folder, u"\\new.hex", -1},
          {u"-r \"", relative + folder + u"\\\ud55c.hex", u"\"", relative + folder + u"\\\ud55c.hex", u"", REFUSED},
          // a blank that is not quoted splits the path, and its first part names nothing
          {u"-p ", absolute + folder + u"\\app.hex", u"", absolute + u"\\\u0141ukasz", u"", REFUSED},
      },
      {"LC_ALL=ja_JP.UTF-8", "LANG=ja_JP.UTF-8"}, "932");
}

}  // namespace
