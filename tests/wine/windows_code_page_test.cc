// The program started from Unicode command lines, as Explorer, a shortcut or
// a Unicode build tool starts it, where a case needs more than a command
// line (those are windows_cases_test's): the program in a folder that the
// code page cannot spell, and a line as long as Windows allows. And paths
// too long for an 8-bit library (ShortNames): a hex file at any depth
// reaches it by the short form of its path, or the box says that it cannot,
// and in a deep working folder only the hex file is taken for a path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/expected_path_refusal.h"
#include "tests/expected_spelling_refusal.h"
#include "tests/expected_usage.h"
#include "tests/utf8.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// A row's hex file where the dialog receives none.
const char NO_HEX_FILE[] = "(none)";

struct Outcome {
  std::u16string commandLine;
  const char *hexFile;       // as the dialog receives it, in the code page's bytes; null: refused
  // When refused, the word that the box names; empty: the usage box. The {}
  // lets rows leave it out under GCC's -Wmissing-field-initializers.
  std::u16string unspelled{};  // NOLINT(readability-redundant-member-init)
  bool option = false;         // that word is an option or its value, not the hex file
};

// The box of a refusal: the one that names the word that the code page
// cannot spell, or the usage box when the word is empty.
BoxSeen refusalBox(const Outcome &c, const std::string &codePage) {
  if (c.unspelled.empty()) return {EXPECTED_USAGE_CAPTION, {EXPECTED_USAGE_TEXT}};
  std::string word = utf8(c.unspelled);
  return {EXPECTED_SPELLING_CAPTION,
          {c.option ? expectedOptionSpellingRefusal(word, codePage) : expectedSpellingRefusal(word, codePage)}};
}

// Runs them all in a locale of that code page, and checks each outcome: a box (the one that
// names the word the code page cannot spell, or the usage box) and status 1
// with no call of the library, or a whole run whose dialog received this hex
// file.
void expectOutcomes(const std::vector<Outcome> &cases, unsigned codePage = 1252, const std::string &program = "") {
  std::string locale = localeOfCodePage(codePage), codePageName = std::to_string(codePage);
  std::vector<HelperRequest> requests;
  for (const Outcome &c : cases) {
    requests.push_back(wideRequest(c.commandLine));
    requests.back().program = program;
  }
  std::vector<HelperRun> runs = runRequests(requests, locale);
  for (size_t i = 0; i < cases.size(); i++) {
    const HelperRun &run = runs[i];
    std::string shown = "case " + std::to_string(i) + ":" + run.shown;
    if (cases[i].hexFile == nullptr) {
      EXPECT_EQ(run.status, 1) << shown;
      EXPECT_EQ(run.box, refusalBox(cases[i], codePageName)) << shown;
      EXPECT_EQ(run.records, std::vector<std::string>{}) << shown;
      continue;
    }
    EXPECT_EQ(run.status, 0) << shown;
    EXPECT_FALSE(run.boxShown) << shown;
    ASSERT_EQ(run.records.size(), 3u) << shown;
    EXPECT_EQ(requiredPart(run.records[0]), INIT_RECORD) << shown;
    EXPECT_EQ(recordText(run.records[1], "hexFile").value_or(NO_HEX_FILE), cases[i].hexFile) << shown;
    EXPECT_EQ(requiredPart(run.records[2]), RELEASE_RECORD) << shown;
  }
}

// The program itself in a folder whose name 1252 cannot spell.
TEST(CodePage1252, RunsFromAFolderItCannotSpell) {
  std::string ascii = testFileBase("."), dir = ascii + "\xc5\x81ukasz";  // Łukasz, in UTF-8 as Unix names it
  freshFolderWith(dir, {buildFile("tolvex.exe"), buildFile("zarnite.dll")});
  std::u16string path;
  for (char c : windowsPath(ascii)) path += static_cast<char16_t>(c);
  path += u"\u0141ukasz";
  expectOutcomes({{u"\"" + path + u"\\tolvex.exe\" -p x.hex", "x.hex"},
                  {u"\"" + path + u"\\tolvex.exe\" -p \u0141.hex", nullptr, u"\u0141.hex"}},
                 1252, dir + "/tolvex.exe");
}

// Code page UTF-8 (65001), which Wine takes for a locale with no ANSI code
// page of its own: a command line as long as Windows allows, of characters
// that take three bytes each, is spelled whole; and a hex file of them that
// names nothing, in no folder that it could be made in, reaches the library
// as typed, whole (the stand-in's record holds its 98108 bytes).
TEST(CodePageUtf8, SpellsACommandLineAsLongAsWindowsAllows) {
  std::string longName = "C:\\none\\";
  for (int i = 0; i < 32700; i++) longName += "\xe4\xb8\xad";  // U+4E2D
  expectOutcomes({{u"tolvex.exe -p x.hex " + std::u16string(32700, u'\u4e2d'), "x.hex"},
                  {u"tolvex.exe -p C:\\none\\" + std::u16string(32700, u'\u4e2d'), longName.c_str()}},
                 65001);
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
  size_t pathLength = 0;                // for PATH_REFUSED, the length that the box gives
  int port = 0;                         // the port that the dialog receives
};

// The size of a row that the box refuses, naming the word in its "named":
// the box for a word the code page cannot spell, or for a path too long.
constexpr long long REFUSED = -2, PATH_REFUSED = -3;
// The size of a row whose word names nothing: it reaches the library as it
// stands (its "named"), and no file opens.
constexpr long long NAMES_NOTHING = -4;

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

  // The short name that the helper's answer gives, as every code page spells it.
  static std::string shortNameIn(const HelperRun &answer, const std::u16string &path) {
    std::string name = answerText(answer, SHORT_NAME);
    EXPECT_TRUE(!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }))
        << utf8(path) << " has no short name that every code page spells:" << answer.shown;
    return name;
  }

  // Runs the rows in a locale of that code page, and asks the same helper
  // for the short names that they must receive.
  void expectRows(const std::vector<ShortNameRow> &rows, unsigned codePage, const std::string &workingFolder = "") {
    std::string locale = localeOfCodePage(codePage);
    std::vector<HelperRequest> requests;
    for (const ShortNameRow &row : rows) {
      requests.push_back(wideRequest(u"tolvex.exe " + row.options + row.path + row.after));
      requests.back().workingFolder = workingFolder;
    }
    for (const ShortNameRow &row : rows) {
      // A relative name is taken from the program's working folder.
      requests.push_back({.workingFolder = workingFolder, .question = {QUESTION_SHORT, utf8(row.named)}});
    }
    std::vector<HelperRun> runs = runRequests(requests, locale);
    for (size_t i = 0; i < rows.size(); i++) {
      const ShortNameRow &row = rows[i];
      const HelperRun &run = runs[i];
      std::string shown = "[" + utf8(requests[i].wideCommandLine) + "]:" + run.shown.substr(0, 2000);
      if (row.size == REFUSED || row.size == PATH_REFUSED) {
        // The box shows a long word by its first 200 characters.
        std::u16string word = row.named.size() > 200 ? row.named.substr(0, 200) + u"..." : row.named;
        BoxSeen box = row.size == REFUSED
                          ? BoxSeen{EXPECTED_SPELLING_CAPTION, {expectedSpellingRefusal(utf8(row.named), std::to_string(codePage))}}
                          : BoxSeen{EXPECTED_PATH_CAPTION,
                                    {expectedPathRefusal(utf8(word), std::to_string(row.pathLength))}};
        EXPECT_EQ(run.status, 1) << shown;
        EXPECT_EQ(run.box, box) << shown;
        EXPECT_EQ(run.records, std::vector<std::string>{}) << shown;
        continue;
      }
      EXPECT_EQ(run.status, 0) << shown;
      EXPECT_FALSE(run.boxShown) << shown;
      ASSERT_EQ(run.records.size(), 3u) << shown;
      std::string received =
          row.size == NAMES_NOTHING ? utf8(row.named) : shortNameIn(runs[rows.size() + i], row.named) + utf8(row.tail);
      EXPECT_EQ(recordText(run.records[1], "hexFile"), received) << shown;
      // The library opens no name whose full path has 260 characters or
      // more; Wine opens longer ones, so that the file opens is not enough.
      if (row.size != NAMES_NOTHING && received.size() > 1 && received[1] == ':') {
        EXPECT_LT(received.size(), 260u) << shown;
      }
      EXPECT_EQ(recordValue(run.records[1], "lptPort"), std::to_string(row.port)) << shown;
      EXPECT_EQ(recordFlag(run.records[1], "hexFileOpened"), row.size >= 0) << shown;
      EXPECT_EQ(recordValue(run.records[1], "hexFileSize"), row.size >= 0 ? std::to_string(row.size) : "") << shown;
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
          {u"-l2 -c 14.7456 -W 3 /R \"", relative + app, u"\" extra", relative + app, u"", 1111, 0, 2},
          {u"-v ", absolute + fw, u"\t", absolute + fw, u"", 2222},
          // a new file in such a folder, absolute and relative
          {u"-r \"", absolute + newFile, u"\"", absolute + u"\\" + LUKASZ + u"\\" + PROJECT, u"\\new.hex", -1},
          {u"-r ", relative + u"\\" + DATA + u"\\new.hex", u"", relative + u"\\" + DATA, u"\\new.hex", -1},
          // a new file whose own name 1252 cannot spell; a folder that is not there
          {u"-r \"", absolute + u"\\" + LUKASZ + u"\\\u0141\u00f3d\u017a.hex", u"\"",
           absolute + u"\\" + LUKASZ + u"\\\u0141\u00f3d\u017a.hex", u"", REFUSED},
          {u"-p ", absolute + u"\\" + DATA + u"x\\fw.hex", u"", absolute + u"\\" + DATA + u"x\\fw.hex", u"", REFUSED},
      },
      1252);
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
      932);
}

// Folders below a folder of fromLength characters that make the path of a
// file named nameLength characters in them exactly length long: folders of
// 50 to 150 characters, each named by its level.
std::u16string foldersFor(size_t fromLength, size_t length, size_t nameLength) {
  std::u16string folders;
  size_t left = length - fromLength - 1 - nameLength;  // "\folder...\folder" before "\name"
  for (int level = 1; left > 0; level++) {
    size_t take = left > 150 ? 100 : left - 1;
    std::u16string folder = widened("level" + std::to_string(level) + "_");
    folder += std::u16string(take - folder.size(), u'x');
    folders += u"\\" + folder;
    left -= take + 1;
  }
  return folders.substr(1);
}

std::u16string unixFolders(std::u16string folders) {
  for (char16_t &c : folders) c = c == u'\\' ? u'/' : c;
  return folders;
}

// An 8-bit library opens no path of 260 characters or more, so a deep hex
// file reaches it by the short form of its whole path, named whole or from
// a deep working folder, in folders that 1252 spells or not, or a new file
// in such a folder (-r); a file whose short form is still too long gets the
// box that says so, and a long word that names nothing reaches the library
// as it stands. The stand-in opens the file as Windows would, through
// CreateFileA, which takes no longer name.
TEST_F(ShortNames, ReachFilesAtAnyDepth) {
  std::u16string root = widened(windowsPath(testFileBase(".names")));
  // The working folder: about 200 characters, since Wine starts no program
  // in one of 260 or more, nor does Windows one that is not long-path aware.
  std::u16string work = widened("work_" + std::string(200 - root.size() - 1 - 5, 'w'));
  std::u16string ascii300 = foldersFor(root.size() + 1 + work.size(), 300, 7);
  std::u16string ascii1000 = u"mil_" + foldersFor(root.size() + 1 + work.size() + 4, 1000, 7);
  std::u16string polish300 = LUKASZ + u"\\" + foldersFor(root.size() + 1 + work.size() + 1 + LUKASZ.size(), 300, 7);
  std::u16string polish1000 =
      LUKASZ + u"\\mil\\" + foldersFor(root.size() + 1 + work.size() + 1 + LUKASZ.size() + 4, 1000, 7);
  std::u16string tree;  // 32 folders whose names are short names already
  for (int i = 0; i < 32; i++) tree += u"\\abcdefgh";
  tree = tree.substr(1);
  // Short names too, under the working folder, for words whose full paths
  // are 259 and 260 characters long: the longest that an 8-bit library
  // opens, and the shortest that it does not.
  std::u16string at259 = tree.substr(0, 44) + u"\\abcde", at260 = tree.substr(0, 44) + u"\\abcdef";
  makeFiles({{work + u"/" + unixFolders(ascii300), u"app.hex", 3001},
             {work + u"/" + unixFolders(ascii1000), u"app.hex", 3002},
             {work + u"/" + unixFolders(polish300), u"app.hex", 3003},
             {work + u"/" + unixFolders(polish1000), u"app.hex", 3004},
             {unixFolders(tree), u"app.hex", 3005},
             {work + u"/" + unixFolders(at259), u"app.hex", 3006},
             {work + u"/" + unixFolders(at260), u"app.hex", 3007}});
  std::u16string deep = absolute + u"\\" + work, nothing = deep + u"\\" + std::u16string(300, u'n') + u"\\app.hex";
  ASSERT_EQ((deep + u"\\" + ascii300 + u"\\app.hex").size(), 300u);
  ASSERT_EQ((deep + u"\\" + ascii1000 + u"\\app.hex").size(), 1000u);
  ASSERT_EQ((deep + u"\\" + polish300 + u"\\app.hex").size(), 300u);
  ASSERT_EQ((deep + u"\\" + polish1000 + u"\\app.hex").size(), 1000u);
  ASSERT_EQ((deep + u"\\" + at259 + u"\\app.hex").size(), 259u);
  ASSERT_EQ((deep + u"\\" + at260 + u"\\app.hex").size(), 260u);
  expectRows(
      {
          // whole, and from the working folder
          {u"-p ", deep + u"\\" + ascii300 + u"\\app.hex", u"", deep + u"\\" + ascii300 + u"\\app.hex", u"", 3001},
          {u"-p -l 2 ", deep + u"\\" + ascii1000 + u"\\app.hex", u"", deep + u"\\" + ascii1000 + u"\\app.hex", u"",
           3002, 0, 2},
          {u"-p ", ascii300 + u"\\app.hex", u" extra", deep + u"\\" + ascii300 + u"\\app.hex", u"", 3001},
          {u"-v ", ascii1000 + u"\\app.hex", u"", deep + u"\\" + ascii1000 + u"\\app.hex", u"", 3002},
          // from the working folder, at Windows' bound: as it stands, and by the short form of its full path
          {u"-p ", at259 + u"\\app.hex", u"", at259 + u"\\app.hex", u"", 3006},
          {u"-p ", at260 + u"\\app.hex", u"", deep + u"\\" + at260 + u"\\app.hex", u"", 3007},
          // in a folder that 1252 cannot spell, quoted for its blank
          {u"-p \"", deep + u"\\" + polish300 + u"\\app.hex", u"\"", deep + u"\\" + polish300 + u"\\app.hex", u"",
           3003},
          {u"-p \"", polish1000 + u"\\app.hex", u"\"", deep + u"\\" + polish1000 + u"\\app.hex", u"", 3004},
          // a new file, from the working folder and whole
          {u"-r ", ascii1000 + u"\\new.hex", u"", deep + u"\\" + ascii1000, u"\\new.hex", -1},
          {u"-r \"", deep + u"\\" + polish300 + u"\\new.hex", u"\"", deep + u"\\" + polish300, u"\\new.hex", -1},
          // a file whose short form is still too long: the box
          {u"-p ", absolute + u"\\" + tree + u"\\app.hex", u"", absolute + u"\\" + tree + u"\\app.hex", u"",
           PATH_REFUSED, (absolute + u"\\" + tree + u"\\app.hex").size()},
          // a long word that names nothing
          {u"-p ", nothing, u"", nothing, u"", NAMES_NOTHING},
      },
      1252, base + "/" + utf8(work));
}

// In a working folder of 258 characters, where the full path of every bare
// word has 260 or more, only the hex file is taken for a path: a port's
// value beside a file of the same name reaches the rules as typed, and a new
// file named bare reaches the library by the working folder's short form
// and its own name, which an 8-bit library can open.
TEST_F(ShortNames, TakeOnlyTheHexFileForAPath) {
  std::u16string root = widened(windowsPath(testFileBase(".names")));
  std::u16string work = widened("work_" + std::string(258 - root.size() - 1 - 5, 'w'));
  makeFiles({{work, u"2", 2}, {work, u"app.hex", 4001}});
  std::u16string deep = absolute + u"\\" + work;
  ASSERT_EQ(deep.size(), 258u);
  expectRows(
      {
          {u"-l 2 -p ", u"app.hex", u"", deep + u"\\app.hex", u"", 4001, 0, 2},
          {u"-r ", u"dump.hex", u"", deep, u"\\dump.hex", -1},
      },
      1252, base + "/" + utf8(work));
}

}  // namespace
