// The tail in the ANSI code page, against the fake code page 1252 and a fake
// file system that knows the short names each case gives it and keeps
// Windows' rule for long paths (tests/fake_ansi_code_page.h), where Wine is
// more lenient: exact tails as
// their bytes; the hex file alone replaced by a short name, quoted or not,
// after options and for new files; options' values as typed in a deep
// folder that holds files of their names (DeepFolder); words never read
// marked, with a mark that reads as no option; the word that a refusal
// names, and why; the room that a tail takes and no more (AnsiTailRooms,
// AnsiTailRoom), also after a longer tail, and in UTF-8. LongPathCost
// counts the fake's calls, a spelling call a word where the tail does not
// spell as it stands, finds the hex file among the first 100 words, and
// holds the longest paths that Windows takes.
#include "launcher/ansi_tail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "launcher/ansi_spelling.h"
#include "launcher/option_rules.h"
#include "tests/fake_ansi_code_page.h"
#include "tests/launcher_model.h"
#include "tests/row_name.h"

namespace {

std::string ascii(const std::wstring &text) { return std::string(text.begin(), text.end()); }

struct SpellCase {
  const char *name;
  const wchar_t *tail;
  std::vector<std::pair<std::wstring, std::wstring>> shortNames;  // path, its short name
  const char *spelled;            // null: refused
  const wchar_t *unspelledWord;   // what the refusal names
  WordRefusal reason = WORD_UNSPELLED;
};

void PrintTo(const SpellCase &c, std::ostream *out) {
  for (const wchar_t *t = c.tail; *t != 0; t++) *out << (*t < 0x80 ? static_cast<char>(*t) : '?');
}

class AnsiTail : public testing::TestWithParam<SpellCase> {};

TEST_P(AnsiTail, SpellsEachWordOrNamesTheOneItCannot) {
  const SpellCase &c = GetParam();
  fakeWorkingFolder = L"C:\\work";
  fakeShortNames.clear();
  for (const auto &name : c.shortNames) fakeShortNames[name.first] = name.second;
  static char out[4096];
  RefusedWord refused = {nullptr, -1, WORD_TOO_LONG, -1};
  char *spelled = spellTailInAnsi(c.tail, out, sizeof out, &refused);
  if (c.spelled != nullptr) {
    ASSERT_EQ(spelled, out);
    EXPECT_EQ(std::string(spelled), c.spelled);
  } else {
    EXPECT_EQ(spelled, nullptr) << spelled;
    ASSERT_NE(refused.start, nullptr);
    EXPECT_GE(refused.start, c.tail);
    EXPECT_EQ(std::wstring(refused.start, static_cast<size_t>(refused.length)), c.unspelledWord);
    EXPECT_EQ(refused.reason, c.reason);
  }
}

const wchar_t *const LUKASZ = L"C:\\\u0141ukasz";

const SpellCase spellCases[] = {
    // What the code page spells reaches the launcher as it stands, short
    // names or not.
    {"spelled_with_short_names", L"-p -l 2 -c 14.7456 app.hex", {{L"app.hex", L"APP~1.HEX"}}, "-p -l 2 -c 14.7456 app.hex", nullptr},
    {"spelled_quoted_with_blanks", L"  -p\t\"caf\u00e9 x.hex\"  ", {}, "  -p\t\"caf\xe9 x.hex\"  ", nullptr},
    {"empty", L"", {}, "", nullptr},
    // An existing file, absolute, relative, quoted with blanks, after options
    // with attached and separate values; only its own word changes.
    {"existing_absolute", L"-p C:\\\u0141ukasz\\app.hex", {{L"C:\\\u0141ukasz\\app.hex", L"C:\\_UKA~1\\app.hex"}},
     "-p C:\\_UKA~1\\app.hex", nullptr},
    {"existing_relative", L"-p \u043f\u0440\u043e\\app.hex", {{L"\u043f\u0440\u043e\\app.hex", L"___~1\\app.hex"}},
     "-p ___~1\\app.hex", nullptr},
    {"existing_quoted_before_option", L"-p  \"C:\\My \u0141ukasz\\my app.hex\"\t-x", {{L"C:\\My \u0141ukasz\\my app.hex", L"C:\\MY_UKA~1\\MYAPP~1.HEX"}},
     "-p  \"C:\\MY_UKA~1\\MYAPP~1.HEX\"\t-x", nullptr},
    {"existing_after_values", L"-l2 -c 12 -W3 /R \u0141.hex", {{L"\u0141.hex", L"_~1.HEX"}}, "-l2 -c 12 -W3 /R _~1.HEX", nullptr},
    // A quoted word that the closing quote does not end, and a word right
    // after a closing quote.
    {"unclosed_quote", L"-p \"\u0141 x", {{L"\u0141 x", L"_X~1"}}, "-p \"_X~1", nullptr},
    {"after_closing_quote", L"\"-p\"\u0141", {{L"\u0141", L"_~1"}}, "\"-p\"_~1", nullptr},
    // An option word is never looked up, even where it would name a file.
    {"option_word_never_looked_up", L"-p -\u0141x", {{L"-\u0141x", L"-LX~1"}}, nullptr, L"-\u0141x", OPTION_UNSPELLED},
    {"option_value_never_looked_up", L"-c \u0141 x.hex", {{L"\u0141", L"L"}}, nullptr, L"\u0141", OPTION_UNSPELLED},
    {"joined_option_value", L"-l\u0141 x.hex", {}, nullptr, L"-l\u0141", OPTION_UNSPELLED},
    // A word after "--" is the hex file, and may begin like an option.
    {"after_two_dashes", L"-- -\u0141x", {{L"-\u0141x", L"-LX~1"}}, "-- -LX~1", nullptr},
    // A new file in a folder of one character.
    {"new_file_in_short_folder", L"-r \u0141\\new.hex", {{L"\u0141", L"L1"}}, "-r L1\\new.hex", nullptr},
    // A folder's short name keeps a quoted blank that has none of its own.
    {"folder_keeps_quoted_blank", L"\"C:\\My Files\\\u0141\"", {{L"C:\\My Files\\\u0141", L"C:\\My Files\\_~1"}}, "\"C:\\My Files\\_~1\"", nullptr},
    // A new file: its folder's short name, then its own name.
    {"new_file_absolute", L"-r C:\\\u0141ukasz\\new.hex", {{LUKASZ, L"C:\\_UKA~1"}}, "-r C:\\_UKA~1\\new.hex", nullptr},
    {"new_file_relative_with_slashes", L"-r \u0141ukasz/sub/new.hex", {{L"\u0141ukasz/sub", L"_UKA~1\\sub"}}, "-r _UKA~1\\sub/new.hex", nullptr},
    {"new_file_quoted", L"-r \"C:\\\u0141ukasz\\new file.hex\"", {{LUKASZ, L"C:\\_UKA~1"}}, "-r \"C:\\_UKA~1\\new file.hex\"", nullptr},
    // Refused, naming the first word that stays unspelled:
    // a new file whose own name the code page lacks;
    {"new_file_own_name_unspelled", L"-r C:\\\u0141ukasz\\\u0141.hex", {{LUKASZ, L"C:\\_UKA~1"}}, nullptr, L"C:\\\u0141ukasz\\\u0141.hex"},
    // a name of nothing, a bare one, or with a folder that does not exist;
    {"names_nothing_bare", L"\uFF0Dr out.hex", {}, nullptr, L"\uFF0Dr"},
    {"names_nothing_in_missing_folder", L"-p \"C:\\\u0141ukasz\\app.hex\" later", {}, nullptr, L"C:\\\u0141ukasz\\app.hex"},
    {"names_nothing_at_root", L"-p \\\u0141.hex", {{L"", L"\\"}}, nullptr, L"\\\u0141.hex"},
    // a short name that the code page does not spell either (one that
    // Windows did not make: it hands back the long name);
    {"short_name_not_spelled", L"-p \u0141.hex", {{L"\u0141.hex", L"\u0141.hex"}}, nullptr, L"\u0141.hex"},
    // a short name that would read as another kind of word: an option, or
    // two words, or a quote that pairs.
    {"short_name_as_option", L"-p \u0141.hex", {{L"\u0141.hex", L"-L~1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_as_slash_option", L"-p \u0141.hex", {{L"\u0141.hex", L"/L~1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_as_two_words", L"-p \u0141.hex", {{L"\u0141.hex", L"L 1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_as_two_words_after_blanks", L"-p  \u0141.hex", {{L"\u0141.hex", L"L 1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_as_two_words_after_quote", L"\"-p\"\u0141.hex", {{L"\u0141.hex", L"L 1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_with_leading_blank", L"-p \u0141.hex", {{L"\u0141.hex", L" L1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_with_quote_in_quotes", L"-p \"\u0141.hex\"", {{L"\u0141.hex", L"\"L1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_with_tab", L"-p \u0141.hex", {{L"\u0141.hex", L"L\t1.HEX"}}, nullptr, L"\u0141.hex"},
    {"short_name_with_quote_inside", L"-p \"\u0141.hex\"", {{L"\u0141.hex", L"L\"1.HEX"}}, nullptr, L"\u0141.hex"},
    {"new_file_folder_as_option", L"-r \u0141\\new.hex", {{L"\u0141", L"-1"}}, nullptr, L"\u0141\\new.hex"},
    // An option refused before its value is read: the usage box's, later.
    {"refused_option_first", L"-x -c \u0141", {}, "-x -c ?", nullptr},
    // Only the hex file is looked up, and only it is named. The words past
    // it are never read: what the code page lacks of them becomes '?', a
    // pair of surrogates as one character, and nothing else changes.
    {"first_word_named_only", L"\u0141a \u0141b", {{L"\u0141b", L"B"}}, nullptr, L"\u0141a"},
    {"hex_file_only_looked_up", L"\u0141a \u0141b", {{L"\u0141a", L"A"}}, "A ?b", nullptr},
    {"words_past_the_file_marked", L"\u0141a\t \u0141b", {{L"\u0141a", L"A"}, {L"\u0141b", L"B"}}, "A\t ?b", nullptr},
    {"words_past_the_file_with_pairs", L"-p x.hex \u0141 \"\u0141 \xD83D\xDE00\xD800\" -\u0141", {{L"\u0141", L"L"}}, "-p x.hex ? \"? ??\" -?", nullptr},
    // The first and the last pair of surrogates, a pair that ends its word,
    // and halves that make no pair.
    {"surrogate_pairs_and_halves", L"-p x.hex \xD800\xDC00 \xDBFF\xDFFF a\xD83D\xDE00 \xD7FF\xDC00 \xDBFF\xE000", {}, "-p x.hex ? ? a? ?? ??", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Tails, AnsiTail, testing::ValuesIn(spellCases), RowName());

// A tail spells in the room that it needs, or is refused, naming the word
// (or the blanks, or the rest past the 100th word) where the room ran out,
// and nothing is written past the room.
struct RoomCase {
  const char *name;
  std::wstring tail;
  std::wstring shortName;  // of \u0141, where the hex file is that
  int room;
  std::string spelled;  // empty: refused
  int refusedAt = 0, refusedLength = 0;
};

void PrintTo(const RoomCase &c, std::ostream *out) { *out << c.name; }

class AnsiTailRooms : public testing::TestWithParam<RoomCase> {};

TEST_P(AnsiTailRooms, SpellInTheRoomOrRefuseWhereItRunsOut) {
  const RoomCase &c = GetParam();
  fakeWorkingFolder = L"C:\\work";
  fakeShortNames = {{L"\u0141", c.shortName}};
  // Bytes that differ from those before them and from any text's: one
  // written past the room shows, whatever it copies.
  static char out[512];
  for (size_t i = 0; i < sizeof out; i++) out[i] = static_cast<char>(0x80 | (i % 128));
  RefusedWord refused = {nullptr, -1, WORD_TOO_LONG, -1};
  const char *spelled = spellTailInAnsi(c.tail.c_str(), out, c.room, &refused);
  if (!c.spelled.empty()) {
    EXPECT_EQ(std::string(spelled != nullptr ? spelled : "(refused)"), c.spelled);
  } else {
    EXPECT_EQ(spelled, nullptr);
    EXPECT_EQ(refused.start, c.tail.c_str() + c.refusedAt);
    EXPECT_EQ(refused.length, c.refusedLength);
    EXPECT_EQ(refused.reason, WORD_UNSPELLED);
  }
  for (size_t i = static_cast<size_t>(c.room); i < static_cast<size_t>(c.room) + 8; i++)
    EXPECT_EQ(out[i], static_cast<char>(0x80 | (i % 128))) << "written past the room at " << i;
}

std::wstring hundredWordsThen(const std::wstring &last) {
  std::wstring tail;
  for (int i = 0; i < 100; i++) tail += L"w ";
  return tail + last;
}

const RoomCase roomCases[] = {
    {"hexFileNameDoesNotFit", L"-p -c 12 \u0141", L"LONGNAME.HEX", 12, "", 9, 1},
    {"hexFileNameFitsExactly", L"-p -c 12 \u0141", L"LONGNAME.HEX", 22, "-p -c 12 LONGNAME.HEX"},
    // The hex file's name grows past the words that the launcher ignores
    // after it: the refusal names the word that grew.
    {"nameGrowsPastTheWordsAfter", L"\u0141 \u0141", L"ABCDEF", 8, "", 0, 1},
    {"nameAndTheWordsAfterFit", L"\u0141 \u0141", L"ABCDEF", 9, "ABCDEF ?"},
    // Blanks and quotes that fill the room exactly, before an empty word;
    // the blanks after the last word; the empty quoted word, whose opening
    // quote does not fit.
    {"blanksFillTheRoom", L"x \u0141 \"", L"L", 6, "x ? \""},
    {"blanksAfterDoNotFit", L"x \u0141  ", L"L", 5, "", 3, 2},
    {"blanksAfterFit", L"x \u0141  ", L"L", 6, "x ?  "},
    {"emptyQuotedWordLast", L"x \"\"", L"L", 2, "", 3, 0},
    // Past the 100th word, the rest of the tail, marked.
    {"restDoesNotFit", hundredWordsThen(L"\u0141"), L"L", 201, "", 199, 2},
    {"restFits", hundredWordsThen(L"\u0141"), L"L", 202, ascii(hundredWordsThen(L"")) + "?"},
    // What a word never read lacks takes room too: a mark a character.
    {"marksDoNotFit", L"x \u0141\u0141\u0141\u0141\u0141", L"L", 6, "", 2, 5},
    {"marksFit", L"x \u0141\u0141\u0141\u0141\u0141", L"L", 8, "x ?????"},
    // A tail that spells as it stands, in the room it needs and no less.
    {"exactFits", L"-p x.hex", L"L", 9, "-p x.hex"},
    {"exactDoesNotFit", L"-p x.hex", L"L", 8, "", 3, 5},
};

INSTANTIATE_TEST_SUITE_P(Tails, AnsiTailRooms, testing::ValuesIn(roomCases), RowName());

// No more of a larger room is used than the longest tail that Windows hands
// a program needs: the launcher reads a copy of the tail of that size.
TEST(AnsiTailRoom, UsesNoMoreThanTheLongestTailNeeds) {
  fakeWorkingFolder = L"C:\\work";
  fakeShortNames.clear();
  static char out[2 * ANSI_TAIL_ROOM];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  // The longest tail: a command line of 32767 units with its NUL, less a
  // program name and a blank, each unit three bytes in UTF-8, and the hex
  // file grown into a name of 259 characters of three bytes each.
  EXPECT_GE(ANSI_TAIL_ROOM, 32764 * 3 + 259 * 3 + 1);
  std::wstring fits(ANSI_TAIL_ROOM - 1, L'a'), longer(ANSI_TAIL_ROOM, L'a');
  EXPECT_EQ(spellTailInAnsi(fits.c_str(), out, sizeof out, &refused), out);
  EXPECT_EQ(strlen(out), fits.size());
  EXPECT_EQ(spellTailInAnsi(longer.c_str(), out, sizeof out, &refused), nullptr);
}

// Code page UTF-8 spells a character in up to three bytes, and a short
// name may hold any character: the longest name that stands in for a hex
// file, a folder's short name of 259 characters and a new file's own name,
// reaches the library whole.
TEST(AnsiTailRoom, HoldsTheLongestNameThatStandsIn) {
  struct Utf8CodePage {
    Utf8CodePage() { fakeUtf8 = true; }
    ~Utf8CodePage() { fakeUtf8 = false; }
  } utf8CodePage;
  // A full path of 259 characters from this working folder; a lone
  // surrogate has no spelling in UTF-8.
  fakeWorkingFolder = L"C:\\";
  const std::wstring name = L"\\" + std::wstring(254, L'\u0800'), word = L"\xD800" + name;
  const std::wstring folderShortName(259, L'\u0800');
  fakeShortNames = {{L"\xD800", folderShortName}};
  static char out[4096];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  const char *spelled = spellTailInAnsi((L"-r " + word).c_str(), out, sizeof out, &refused);
  std::string expected = "-r ";
  for (wchar_t c : folderShortName + name) expected += c == L'\\' ? "\\" : "\xe0\xa0\x80";  // U+0800
  EXPECT_EQ(std::string(spelled != nullptr ? spelled : "(refused)"), expected);
}

// Paths too long for an 8-bit library, which opens names of at most 259
// characters: each case runs in a working folder of its own.
struct LongCase {
  const char *name;
  std::wstring workingFolder;
  std::wstring tail;
  std::vector<std::pair<std::wstring, std::wstring>> shortNames;  // full path, its short form
  std::string spelled;    // what the library takes; empty: refused
  std::wstring refusedWord{};  // NOLINT(readability-redundant-member-init)
  WordRefusal reason = WORD_TOO_LONG;
  int pathLength = 0;     // that the box gives, for WORD_TOO_LONG
};

void PrintTo(const LongCase &c, std::ostream *out) { *out << c.name; }

class LongPath : public testing::TestWithParam<LongCase> {};

TEST_P(LongPath, ReachesTheLibraryByItsShortFormOrIsRefused) {
  const LongCase &c = GetParam();
  fakeWorkingFolder = c.workingFolder;
  fakeShortNames.clear();
  for (const auto &name : c.shortNames) fakeShortNames[name.first] = name.second;
  static char out[4096];
  RefusedWord refused = {nullptr, -1, WORD_UNSPELLED, -1};
  char *spelled = spellTailInAnsi(c.tail.c_str(), out, sizeof out, &refused);
  if (!c.spelled.empty()) {
    ASSERT_EQ(spelled, out);
    EXPECT_EQ(std::string(spelled), c.spelled);
  } else {
    ASSERT_EQ(spelled, nullptr) << spelled;
    ASSERT_NE(refused.start, nullptr);
    EXPECT_EQ(std::wstring(refused.start, static_cast<size_t>(refused.length)), c.refusedWord);
    EXPECT_EQ(refused.reason, c.reason);
    if (c.reason == WORD_TOO_LONG) {
      EXPECT_EQ(refused.pathLength, c.pathLength);
    }
  }
}

// A folder of exactly length characters, C:\build\ffff...
std::wstring folder(size_t length) { return L"C:\\build\\" + std::wstring(length - 9, L'f'); }
// A short form of exactly length characters, C:\B\SSSS...
std::wstring shortForm(size_t length) { return L"C:\\B\\" + std::wstring(length - 5, L'S'); }

const std::wstring WORK = L"C:\\work", POLISH_FOLDER = L"C:\\\u0141ukasz\\";

std::vector<LongCase> longCases() {
  std::wstring app259 = folder(251) + L"\\app.hex", app260 = folder(252) + L"\\app.hex";
  std::wstring deep = folder(300), deepApp = deep + L"\\app.hex";  // 308 characters
  std::wstring polish = POLISH_FOLDER + std::wstring(300, L'f') + L"\\app.hex";
  std::wstring share = L"\\\\srv\\share\\" + std::wstring(300, L'f') + L"\\app.hex";
  return {
      // The bound, absolute and relative: 259 characters stay as they are
      // (a short form known for them is not asked for), 260 are replaced.
      {"absolute259", WORK, L"-p " + app259, {{app259, L"C:\\B\\APP.HEX"}}, "-p " + ascii(app259)},
      {"absolute260", WORK, L"-p " + app260, {{app260, L"C:\\B\\APP.HEX"}}, "-p C:\\B\\APP.HEX"},
      {"relative259", folder(251), L"-p app.hex", {{app259, L"C:\\B\\APP.HEX"}}, "-p app.hex"},
      {"relative260", folder(252), L"-p app.hex -l 2", {{app260, L"C:\\B\\APP.HEX"}}, "-p C:\\B\\APP.HEX -l 2"},
      // Quoted with blanks, given with slashes, on a share, on a drive's own
      // working folder, already behind \\?\: each by its short form.
      {"quoted", WORK, L"-p \"C:\\My Files\\" + std::wstring(300, L'f') + L"\\my app.hex\"",
       {{L"C:\\My Files\\" + std::wstring(300, L'f') + L"\\my app.hex", L"C:\\MYFILE~1\\FFFFFF~1\\MYAPP~1.HEX"}},
       "-p \"C:\\MYFILE~1\\FFFFFF~1\\MYAPP~1.HEX\""},
      {"slashes", WORK, L"-p C:/build/" + std::wstring(300, L'f') + L"/app.hex",
       {{L"C:\\build\\" + std::wstring(300, L'f') + L"\\app.hex", L"C:\\BUILD\\FFFFFF~1\\APP.HEX"}},
       "-p C:\\BUILD\\FFFFFF~1\\APP.HEX"},
      {"share", WORK, L"-p " + share, {{share, L"\\\\srv\\share\\FFFFFF~1\\APP.HEX"}},
       "-p \\\\srv\\share\\FFFFFF~1\\APP.HEX"},
      {"driveRelative", WORK, L"-p D:" + std::wstring(300, L'f') + L"\\app.hex",
       {{L"D:\\" + std::wstring(300, L'f') + L"\\app.hex", L"D:\\FFFFFF~1\\APP.HEX"}}, "-p D:\\FFFFFF~1\\APP.HEX"},
      {"prefixed", WORK, L"-p \\\\?\\" + deepApp, {{deepApp, L"C:\\B\\APP.HEX"}}, "-p C:\\B\\APP.HEX"},
      // A device path is asked for behind \\?\ instead, since Windows holds
      // \\.\ to MAX_PATH too.
      {"devicePath", WORK, L"-p \\\\.\\" + deepApp, {{deepApp, L"C:\\B\\APP.HEX"}}, "-p C:\\B\\APP.HEX"},
      // A rooted word is joined to the working folder's drive alone; a
      // folder of one character is a folder.
      {"rooted", deep, L"-p \\app.hex", {{L"C:\\app.hex", L"C:\\APP~1.HEX"}}, "-p \\app.hex"},
      {"rooted259", WORK, L"-p \\" + std::wstring(256, L'r'), {{L"C:\\" + std::wstring(256, L'r'), L"C:\\R"}},
       "-p \\" + std::string(256, 'r')},
      {"rooted260", WORK, L"-p \\" + std::wstring(257, L'r'), {{L"C:\\" + std::wstring(257, L'r'), L"C:\\R"}},
       "-p C:\\R"},
      {"folderOfOne", folder(252), L"-p d\\app.hex", {{folder(252) + L"\\d\\app.hex", L"C:\\B\\D\\APP.HEX"}},
       "-p C:\\B\\D\\APP.HEX"},
      {"newFileInFolderOfOne", deep, L"-r d\\new.hex", {{deep + L"\\d", L"C:\\B\\D"}}, "-r C:\\B\\D\\new.hex"},
      // A word that names nothing, nor a folder, stays as it is, however
      // long; so do option words, which are never looked up.
      {"namesNothing", WORK, L"-p " + deepApp, {}, "-p " + ascii(deepApp)},
      {"emptyWord", folder(259), L"-p \"\" x", {{folder(259) + L"\\", L"C:\\B\\"}}, "-p \"\" x"},
      {"optionWord", deep, L"-c" + std::wstring(300, L'1'), {{deep + L"\\-c" + std::wstring(300, L'1'), L"C:\\B\\X"}},
       "-c" + std::string(300, '1')},
      // A new file (-r) in a folder that the word names, or named bare in
      // the working folder: the folder's short form, then the file's own name.
      {"newFile", WORK, L"-r " + deep + L"\\new.hex", {{deep, L"C:\\B"}}, "-r C:\\B\\new.hex"},
      {"newFileRelative", deep, L"-r out\\new.hex", {{deep + L"\\out", L"C:\\B\\OUT"}}, "-r C:\\B\\OUT\\new.hex"},
      {"newFileBare", deep, L"-r new.hex", {{deep, L"C:\\B"}}, "-r C:\\B\\new.hex"},
      {"bareNothing", deep, L"-p app.hex -c 14.7456", {{deep, L"C:\\B"}}, "-p C:\\B\\app.hex -c 14.7456"},
      // The short form must be shorter than 260 too; 259 serves.
      {"short259", WORK, L"-p " + deepApp, {{deepApp, shortForm(259)}}, "-p " + ascii(shortForm(259))},
      {"short260", WORK, L"-p " + deepApp + L" -x", {{deepApp, shortForm(260)}}, "", deepApp, WORD_TOO_LONG, 308},
      {"newFile259", WORK, L"-r " + deep + L"\\new.hex", {{deep, shortForm(251)}},
       "-r " + ascii(shortForm(251)) + "\\new.hex"},
      {"newFile260", WORK, L"-r " + deep + L"\\new.hex", {{deep, shortForm(252)}}, "", deep + L"\\new.hex",
       WORD_TOO_LONG, 308},
      {"relativeTooLong", deep, L"-p app.hex", {{deepApp, shortForm(300)}}, "", L"app.hex", WORD_TOO_LONG, 308},
      // A short form that would read as two words serves no more than one
      // that is too long.
      {"blankInShortForm", WORK, L"-p " + deepApp, {{deepApp, L"C:\\MY B\\APP.HEX"}}, "", deepApp, WORD_TOO_LONG, 308},
      // In a folder that the code page cannot spell, at any depth: the
      // short form, or the box that fits the case.
      {"polish", WORK, L"-p " + polish, {{polish, L"C:\\_UKA~1\\FFFFFF~1\\APP.HEX"}},
       "-p C:\\_UKA~1\\FFFFFF~1\\APP.HEX"},
      {"polishNothing", WORK, L"-p " + polish, {}, "", polish, WORD_UNSPELLED},
      {"polishTooLong", WORK, L"-p " + polish, {{polish, polish}}, "", polish, WORD_TOO_LONG, 318},
      {"polishShort259", WORK, L"-p " + polish, {{polish, shortForm(259)}}, "-p " + ascii(shortForm(259))},
      {"polishShort260", WORK, L"-p " + polish, {{polish, shortForm(260)}}, "", polish, WORD_TOO_LONG, 318},
      {"polishNewFile260", WORK, L"-r " + POLISH_FOLDER + std::wstring(300, L'f') + L"\\new.hex",
       {{POLISH_FOLDER + std::wstring(300, L'f'), shortForm(252)}}, "",
       POLISH_FOLDER + std::wstring(300, L'f') + L"\\new.hex", WORD_TOO_LONG, 318},
      // An option word that the code page cannot spell is never looked up.
      {"unspelledOption260", WORK, L"-p -\u0141" + std::wstring(258, L'a'),
       {{L"-\u0141" + std::wstring(258, L'a'), L"-A"}}, "", L"-\u0141" + std::wstring(258, L'a'), OPTION_UNSPELLED},
      {"polishUnspelledShortForm", WORK, L"-p " + polish, {{polish, L"C:\\\u0141\\APP.HEX"}}, "", polish,
       WORD_UNSPELLED},
      {"polishNewFile", WORK, L"-r " + POLISH_FOLDER + std::wstring(300, L'f') + L"\\new.hex",
       {{POLISH_FOLDER + std::wstring(300, L'f'), L"C:\\_UKA~1\\FFFFFF~1"}}, "-r C:\\_UKA~1\\FFFFFF~1\\new.hex"},
      // A word the code page cannot spell, relative: from the working folder
      // while the whole path has fewer than 260 characters, by the whole
      // path's short form from 260 on.
      {"unspelled259", folder(252), L"-p \u0141.hex", {{L"\u0141.hex", L"_~1.HEX"}}, "-p _~1.HEX"},
      {"unspelled260", folder(254), L"-p \u0141.hex", {{folder(254) + L"\\\u0141.hex", L"C:\\B\\_~1.HEX"}},
       "-p C:\\B\\_~1.HEX"},
  };
}

INSTANTIATE_TEST_SUITE_P(Tails, LongPath, testing::ValuesIn(longCases()), RowName());

// In a working folder of 258 characters every bare word's full path has 260
// characters or more, and this one holds files named like option values.
// Only the hex file, as the launcher reads the line, is looked up: the
// options and their values reach the rules as typed, and the request is the
// one the same line gives in a short folder, but for the hex file's name.
struct DeepFolderCase {
  const char *name;
  std::wstring tail;
  std::string spelled;  // empty: refused, naming refusedWord
  std::string hexFile;  // what stands for the typed hex file; empty: as typed, or none
  std::vector<std::wstring> asked;  // the short names asked for, without \\?\ (the hex file's alone)
  std::wstring refusedWord{};  // NOLINT(readability-redundant-member-init)
};

void PrintTo(const DeepFolderCase &c, std::ostream *out) { *out << c.name; }

class DeepFolder : public testing::TestWithParam<DeepFolderCase> {};

const std::wstring DEEP = folder(258);

// The typed line's request, as the independent model reads it, with the
// hex file that the library receives in place of the typed one.
std::string typedRequest(const std::wstring &tail, const std::string &hexFile) {
  ModelOutcome typed = model(ascii(tail));
  if (!hexFile.empty()) typed.hexFile = hexFile;
  return describe(typed);
}

TEST_P(DeepFolder, LooksUpTheHexFileAlone) {
  const DeepFolderCase &c = GetParam();
  fakeWorkingFolder = DEEP;
  fakeShortNames = {{DEEP, L"C:\\B"},
                    {DEEP + L"\\2", L"C:\\B\\2"},
                    {DEEP + L"\\14.7456", L"C:\\B\\147456~1"},
                    {DEEP + L"\\3", L"C:\\B\\3"},
                    {DEEP + L"\\4.5", L"C:\\B\\45~1"},
                    {DEEP + L"\\app.hex", L"C:\\B\\APP.HEX"},
                    {DEEP + L"\\\u0141", L"C:\\B\\L"},
                    {DEEP + L"\\tree\\x.hex", shortForm(300)}};
  fakeShortNamesAsked.clear();
  static char out[4096];
  RefusedWord refused = {nullptr, -1, WORD_TOO_LONG, -1};
  const char *spelled = spellTailInAnsi(c.tail.c_str(), out, sizeof out, &refused);
  std::vector<std::wstring> asked;
  asked.reserve(fakeShortNamesAsked.size());
  for (const std::wstring &path : fakeShortNamesAsked) asked.push_back(path.substr(4));
  EXPECT_EQ(asked, c.asked);
  if (c.spelled.empty()) {
    ASSERT_EQ(spelled, nullptr) << spelled;
    EXPECT_EQ(std::wstring(refused.start, static_cast<size_t>(refused.length)), c.refusedWord);
    EXPECT_EQ(refused.reason, OPTION_UNSPELLED);
    return;
  }
  ASSERT_NE(spelled, nullptr) << ascii(std::wstring(refused.start, static_cast<size_t>(refused.length)));
  EXPECT_EQ(std::string(spelled), c.spelled);
  EXPECT_EQ(describe(model(spelled)), typedRequest(c.tail, c.hexFile));
}

const std::wstring TOO_DEEP = L"tree\\x.hex";

const DeepFolderCase deepFolderCases[] = {
    {"valuesApart", L"-l 2 -c 14.7456 -p app.hex", "-l 2 -c 14.7456 -p C:\\B\\APP.HEX", "C:\\B\\APP.HEX",
     {DEEP + L"\\app.hex"}},
    {"valuesAttached", L"-W 3 -l3 -c 4.5 -v app.hex", "-W 3 -l3 -c 4.5 -v C:\\B\\APP.HEX", "C:\\B\\APP.HEX",
     {DEEP + L"\\app.hex"}},
    {"valuesAlone", L"-l 2 -c 14.7456 -W 3", "-l 2 -c 14.7456 -W 3", "", {}},
    // The launcher's own reading decides which word is the hex file.
    {"afterDashes", L"-p -- 2", "-p -- C:\\B\\2", "C:\\B\\2", {DEEP + L"\\2"}},
    {"afterAValue", L"-l -p 2", "-l -p C:\\B\\2", "C:\\B\\2", {DEEP + L"\\2"}},
    {"afterAQuotedValue", L"-c \"14.7456\" -p app.hex", "-c \"14.7456\" -p C:\\B\\APP.HEX", "C:\\B\\APP.HEX",
     {DEEP + L"\\app.hex"}},
    // A new file named bare: the working folder's short form, then its name.
    {"bareNewFile", L"-r dump.hex", "-r C:\\B\\dump.hex", "C:\\B\\dump.hex", {DEEP + L"\\dump.hex", DEEP}},
    // Words past the hex file are never read: neither a path too deep for
    // any short form, nor a word that the code page cannot spell.
    {"tooDeepAfter", L"-p app.hex " + TOO_DEEP + L" 3", "-p C:\\B\\APP.HEX " + ascii(TOO_DEEP) + " 3", "C:\\B\\APP.HEX",
     {DEEP + L"\\app.hex"}},
    {"unspelledAfter", L"-p app.hex \u0141", "-p C:\\B\\APP.HEX ?", "C:\\B\\APP.HEX", {DEEP + L"\\app.hex"}},
    // An option's value that the code page cannot spell: the box, with no
    // look-up, even where a file of that name exists.
    {"unspelledValue", L"-c \u0141 -p app.hex", "", "", {}, L"\u0141"},
};

INSTANTIATE_TEST_SUITE_P(Tails, DeepFolder, testing::ValuesIn(deepFolderCases), RowName());

// The common tail, short and in a short working folder, costs one call more
// than the spelling alone (the working folder's length), and no look-up;
// a tail of options alone, not even that.
TEST(LongPathCost, AsksTheWorkingFolderOnceAndLooksNothingUp) {
  static char out[256];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  struct {
    const wchar_t *tail;
    std::vector<std::string> calls;
  } const costs[] = {
      {L"-p -l 2 -c 14.7456 app.hex", {"spellInAnsiCodePage", "workingFolderLength"}},
      {L"-p -v -l2 -c14.7456", {"spellInAnsiCodePage"}},
      {L"-p C:\\fw\\app.hex", {"spellInAnsiCodePage"}},
      {L"", {"spellInAnsiCodePage"}},
  };
  for (const auto &cost : costs) {
    fakeWorkingFolder = L"C:\\Users\\me\\Documents\\fw";
    fakeShortNames.clear();
    fakeCalls.clear();
    EXPECT_NE(spellTailInAnsi(cost.tail, out, sizeof out, &refused), nullptr);
    EXPECT_EQ(fakeCalls, cost.calls) << ascii(cost.tail);
  }
}

// In a deep working folder, where every word's full path is too long, a
// tail costs the hex file's look-up alone: its full path and its short form.
TEST(LongPathCost, LooksUpTheHexFileAloneInADeepFolder) {
  static char out[1024];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  fakeWorkingFolder = DEEP;
  fakeShortNames = {{DEEP + L"\\app.hex", L"C:\\B\\APP.HEX"}, {DEEP + L"\\2", L"C:\\B\\2"}};
  fakeCalls.clear();
  EXPECT_STREQ(spellTailInAnsi(L"-p -l 2 -c 14.7456 app.hex", out, sizeof out, &refused), "-p -l 2 -c 14.7456 C:\\B\\APP.HEX");
  std::map<std::string, int> calls;
  for (const std::string &call : fakeCalls) calls[call]++;
  EXPECT_EQ(calls["workingFolderLength"], 1);
  EXPECT_EQ(calls["fullPathName"], 1);
  EXPECT_EQ(calls["shortPathName"], 1);
}

// A word never read that the code page spells costs one call, however long:
// only a word that it does not spell is spelled a character at a time.
TEST(LongPathCost, SpellsAWordNeverReadWhole) {
  static char out[256];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  std::vector<size_t> counts;
  for (const wchar_t *tail : {L"x \u0141 a", L"x \u0141 abcdefgh"}) {
    fakeWorkingFolder = WORK;
    fakeShortNames.clear();
    fakeCalls.clear();
    EXPECT_NE(spellTailInAnsi(tail, out, sizeof out, &refused), nullptr);
    counts.push_back(fakeCalls.size());
  }
  EXPECT_EQ(counts[0], counts[1]);
}

// A tail that does not spell as it stands costs, past that first try, one
// spelling call a word, one a character of a word that the code page does
// not spell, one for the rest of the tail after the words and one for the
// name that stands in for the hex file.
TEST(LongPathCost, SpellsEachWordOnceWhereTheTailDoesNotSpell) {
  static char out[256];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  struct {
    const wchar_t *tail;
    const char *spelled;
    long spellings;
  } const costs[] = {
      {L"-p -l 2 \u0141.hex", "-p -l 2 L.HEX", 1 + 3 + (1 + 5) + 1 + 1},
      {L"-p x.hex \u0141\u0141 y", "-p x.hex ?? y", 1 + 2 + (1 + 2) + 1 + 1},
      {L"\t\"\u0141\" \t-p\t\"x\"\"y\" ", "\t\"L\" \t-p\t\"x\"\"y\" ", 1 + (1 + 1) + 1 + 1 + 1 + 1 + 1},
  };
  for (const auto &cost : costs) {
    fakeWorkingFolder = WORK;
    fakeShortNames = {{L"\u0141.hex", L"L.HEX"}, {L"\u0141", L"L"}};
    fakeCalls.clear();
    EXPECT_STREQ(spellTailInAnsi(cost.tail, out, sizeof out, &refused), cost.spelled);
    EXPECT_EQ(std::count(fakeCalls.begin(), fakeCalls.end(), "spellInAnsiCodePage"), cost.spellings) << cost.spelled;
  }
}

// What the tail's reading relies on (launcher/ansi_tail.cc): a word marked
// where the code page lacks a character reads as no option, and no option's
// value.
TEST(AnsiTail, TheMarkReadsAsNoOption) {
  EXPECT_EQ(strchr(" \t\"-/", UNSPELLED_MARK), nullptr);
  EXPECT_EQ(strchr(OPTION_STRING, UNSPELLED_MARK), nullptr);
}

// The launcher reads a copy of the tail, which a longer tail read before
// left its words in: the copy ends where this tail ends. Here the earlier
// tail's word xx"y would otherwise close the quote of -l's value and add a
// word after it, which this tail does not have.
TEST(AnsiTailRoom, ReadsThisTailAloneAfterALongerOne) {
  fakeWorkingFolder = WORK;
  fakeShortNames.clear();
  static char out[256];
  RefusedWord refused = {nullptr, 0, WORD_UNSPELLED, 0};
  EXPECT_STREQ(spellTailInAnsi(L"-p xx\"y z", out, sizeof out, &refused), "-p xx\"y z");
  EXPECT_STREQ(spellTailInAnsi(L"-l \"x", out, sizeof out, &refused), "-l \"x");
}

// The hex file is found among the first 100 words, as the launcher reads
// them, and is looked up, or refused, before the usage box refuses a tail
// of more words; no later word is read, so none is looked up or refused.
TEST(LongPathCost, FindsTheHexFileInTheFirstHundredWords) {
  std::wstring options, plain;
  for (int i = 0; i < 99; i++) options += L"-p ";
  for (int i = 0; i < 99; i++) plain += L"a ";
  std::wstring deepApp = folder(300) + L"\\app.hex";
  fakeWorkingFolder = WORK;
  static char out[4096];
  struct {
    std::wstring tail;    // after the 99 options
    std::string spelled;  // after the 99 options; empty: refused, naming the word after them
  } const cases[] = {
      {deepApp, "C:\\B\\APP.HEX"},                // the 100th word
      {deepApp + L" x", "C:\\B\\APP.HEX x"},       // and a 101st: looked up all the same
      {L"-p " + deepApp, "-p " + ascii(deepApp)},  // the 101st: never read
      {L"\u0141", "L"},
      {L"\u0141x x", ""},
      {L"-p \u0141", "-p ?"},
  };
  RefusedWord refused = {nullptr, 0, WORD_TOO_LONG, 0};
  for (const auto &c : cases) {
    fakeShortNames = {{deepApp, L"C:\\B\\APP.HEX"}, {L"\u0141", L"L"}};
    const char *spelled = spellTailInAnsi((options + c.tail).c_str(), out, sizeof out, &refused);
    if (!c.spelled.empty()) {
      EXPECT_EQ(std::string(spelled != nullptr ? spelled : "(refused)"), ascii(options) + c.spelled) << ascii(c.tail);
    } else {
      EXPECT_EQ(spelled, nullptr) << ascii(c.tail);
      EXPECT_EQ(std::wstring(refused.start, static_cast<size_t>(refused.length)), L"\u0141x");
      EXPECT_EQ(refused.reason, WORD_UNSPELLED);
    }
  }
  // The first plain word is the hex file: a deep path after it is not read.
  fakeShortNamesAsked.clear();
  EXPECT_STREQ(spellTailInAnsi((plain + deepApp).c_str(), out, sizeof out, &refused), ascii(plain + deepApp).c_str());
  EXPECT_EQ(fakeShortNamesAsked, std::vector<std::wstring>{});
}

// The longest paths that Windows takes, with the prefix in front, fit the
// launcher's buffers (the sanitizer build sees any byte past them); a word
// longer than any path is not looked up, even where a short form would be
// known for it.
TEST(LongPathCost, HoldsTheLongestPathsThatWindowsTakes) {
  fakeWorkingFolder = WORK;
  static char out[3 * 40000 + 16];
  for (const std::wstring &start : {std::wstring(L"C:\\\u0141"), std::wstring(L"\\\\srv\\share\\\u0141")}) {
    for (size_t length : {32000u, 32767u, 32768u, 40000u}) {
      std::wstring word = start + std::wstring(length - start.size(), L'a');
      fakeShortNames = {{word, start.substr(0, start.size() - 1) + L"SHORT"}};
      RefusedWord refused = {nullptr, 0, WORD_TOO_LONG, 0};
      const char *spelled = spellTailInAnsi((L"-p " + word).c_str(), out, sizeof out, &refused);
      if (length < 32768) {
        EXPECT_EQ(std::string(spelled != nullptr ? spelled : "(refused)"),
                  "-p " + ascii(start.substr(0, start.size() - 1)) + "SHORT")
            << length;
      } else {
        EXPECT_EQ(spelled, nullptr) << length;
        EXPECT_EQ(refused.length, static_cast<int>(length));
        EXPECT_EQ(refused.reason, WORD_UNSPELLED);
      }
    }
  }
}

}  // namespace
