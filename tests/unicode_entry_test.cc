// The Windows program's entry from its UTF-16 command line, against the
// recording fake and the fake code page and file system
// (tests/fake_ansi_code_page.h): a word that cannot reach the library gets
// the beep and its box, status 1 and no window or library call; a line
// that spells makes the very calls, with the same twelve values, that
// launcherMain makes for the bytes it spells to.
#include "launcher/unicode_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/clock_texts.h"
#include "tests/expected_path_refusal.h"
#include "tests/expected_spelling_refusal.h"
#include "tests/expected_usage.h"
#include "tests/fake_ansi_code_page.h"
#include "tests/launcher_run.h"
#include "tests/row_name.h"
#include "tests/utf8.h"

namespace {

using ShortNames = std::vector<std::pair<std::wstring, std::wstring>>;  // path, its short name

int runUnicode(const std::wstring &commandLine, const std::wstring &workingFolder, const ShortNames &shortNames,
               HINSTANCE previousInstance = nullptr) {
  fakeWorkingFolder = workingFolder;
  fakeShortNames.clear();
  for (const auto &name : shortNames) fakeShortNames[name.first] = name.second;
  resetRecording();
  return unicodeMain(fakeModuleHandle(), previousInstance, commandLine.c_str(), 10);
}

const std::wstring WORK = L"C:\\work";
// A folder of 300 characters, and a file in it.
const std::wstring DEEP = L"C:\\build\\" + std::wstring(291, L'f'), DEEP_APP = DEEP + L"\\app.hex";
const std::wstring SHORT_260 = L"C:\\B\\" + std::wstring(255, L'S');

struct RefusalCase {
  const char *name;
  std::wstring commandLine;
  ShortNames shortNames;
  const char *caption;
  std::string text;   // UTF-8
  bool utf8 = false;  // in code page UTF-8, not 1252
};

void PrintTo(const RefusalCase &c, std::ostream *out) { *out << c.name; }

class UnicodeEntryRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(UnicodeEntryRefusal, BeepsShowsTheBoxAndDoesNothingElse) {
  const RefusalCase &c = GetParam();
  fakeUtf8 = c.utf8;
  int status = runUnicode(c.commandLine, WORK, c.shortNames);
  fakeUtf8 = false;
  EXPECT_EQ(status, 1);
  ASSERT_EQ(recordedKinds(), (std::vector<CallKind>{CALL_MESSAGE_BEEP, CALL_MESSAGE_BOX_W}));
  EXPECT_EQ(recording.calls[0].beepType, 0xFFFFFFFFu);
  const WideMessageBoxArgs &box = recording.calls[1].wideBox;
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(utf8(std::wstring(box.caption)), c.caption);
  EXPECT_EQ(utf8(std::wstring(box.text)), c.text);
  EXPECT_EQ(box.type, 0x30u);  // MB_ICONEXCLAMATION, with OK alone
}

std::wstring hundredOptions() {
  std::wstring options;
  for (int i = 0; i < 99; i++) options += L"-p ";
  return options;
}

const RefusalCase refusalCases[] = {
    {"optionValue", L"tolvex.exe -c \u0141 app.hex", {{L"\u0141", L"L"}}, EXPECTED_SPELLING_CAPTION,
     expectedOptionSpellingRefusal("\xc5\x81", "1252")},
    {"hexFileWithoutShortName", L"tolvex.exe -p C:\\\u0141ukasz\\app.hex", {}, EXPECTED_SPELLING_CAPTION,
     expectedSpellingRefusal("C:\\\xc5\x81ukasz\\app.hex", "1252")},
    // UTF-8 spells all but a surrogate that makes no pair.
    {"unpairedSurrogate", L"tolvex.exe -p \xD800.hex", {}, EXPECTED_SPELLING_CAPTION,
     expectedSpellingRefusal("\xef\xbf\xbd.hex", "65001"), true},
    {"quotedProgramName", L"\"C:\\Program Files\\tolvex.exe\"\u0141.hex", {}, EXPECTED_SPELLING_CAPTION,
     expectedSpellingRefusal("\xc5\x81.hex", "1252")},
    {"shortFormTooLong", L"tolvex.exe -p " + DEEP_APP, {{DEEP_APP, SHORT_260}}, EXPECTED_PATH_CAPTION,
     expectedPathRefusal(utf8(DEEP_APP.substr(0, 200)) + "...", "308")},  // a long word by its start
    // The hex file among the first 100 words is refused before the usage
    // box refuses a tail of more words.
    {"moreThanHundredWords", L"tolvex.exe " + hundredOptions() + L"\u0141.hex x y", {}, EXPECTED_SPELLING_CAPTION,
     expectedSpellingRefusal("\xc5\x81.hex", "1252")},
};

INSTANTIATE_TEST_SUITE_P(Lines, UnicodeEntryRefusal, testing::ValuesIn(refusalCases), RowName());

// A recorded run, with the texts that its calls point to copied out.
struct RecordedRun {
  int status;
  Recording calls;
  std::vector<std::string> texts;  // each call's hex file or box text and caption
};

RecordedRun keep(int status) {
  RecordedRun run = {status, recording, {}};
  for (int i = 0; i < recording.callCount; i++) {
    const RecordedCall &call = recording.calls[i];
    const char *hexFile = call.dialog.hexFile;
    run.texts.emplace_back(hexFile != nullptr ? hexFile : "(null)");
    run.texts.emplace_back(call.box.text != nullptr ? call.box.text : "(null)");
    run.texts.emplace_back(call.box.caption != nullptr ? call.box.caption : "(null)");
  }
  return run;
}

void expectSameRun(const RecordedRun &unicode, const RecordedRun &ansi) {
  EXPECT_EQ(unicode.status, ansi.status);
  ASSERT_EQ(unicode.calls.callCount, ansi.calls.callCount);
  EXPECT_EQ(unicode.texts, ansi.texts);
  for (int i = 0; i < ansi.calls.callCount; i++) {
    const RecordedCall &u = unicode.calls.calls[i], &a = ansi.calls.calls[i];
    EXPECT_EQ(u.kind, a.kind) << i;
    EXPECT_EQ(u.beepType, a.beepType) << i;
    EXPECT_EQ(u.box.type, a.box.type) << i;
    EXPECT_EQ(u.windowClass.style, a.windowClass.style) << i;
    EXPECT_EQ(u.window.style, a.window.style) << i;
    const ZarniteDialogValues &ud = u.dialog, &ad = a.dialog;
    EXPECT_EQ(ud.mode, ad.mode) << i;
    EXPECT_EQ(ud.lockBits, ad.lockBits) << i;
    EXPECT_EQ(ud.lptPort, ad.lptPort) << i;
    EXPECT_EQ(bitsOf(ud.clockMHz), bitsOf(ad.clockMHz)) << i;
    EXPECT_EQ(ud.noInteraction, ad.noInteraction) << i;
    EXPECT_EQ(ud.allowChange1, ad.allowChange1) << i;
    EXPECT_EQ(ud.allowChange2, ad.allowChange2) << i;
    EXPECT_EQ(ud.allowChange3, ad.allowChange3) << i;
    EXPECT_EQ(ud.allowChange4, ad.allowChange4) << i;
    EXPECT_EQ(ud.fixedArg11, ad.fixedArg11) << i;
    EXPECT_EQ(ud.fixedArg12, ad.fixedArg12) << i;
  }
}

struct SpelledCase {
  const char *name;
  std::wstring commandLine;
  std::wstring workingFolder;
  ShortNames shortNames;
  std::string tail;  // the bytes that launcherMain must be given
};

void PrintTo(const SpelledCase &c, std::ostream *out) { *out << c.name; }

class UnicodeEntrySpelled : public testing::TestWithParam<SpelledCase> {};

TEST_P(UnicodeEntrySpelled, RunsAsLauncherMainRunsItsSpelling) {
  const SpelledCase &c = GetParam();
  RecordedRun unicode = keep(runUnicode(c.commandLine, c.workingFolder, c.shortNames));
  RecordedRun ansi = keep(runLauncher(c.tail.c_str()));
  expectSameRun(unicode, ansi);
}

const SpelledCase spelledCases[] = {
    {"typical", L"tolvex.exe -p -l 2 -c 14.7456 app.hex", WORK, {}, "-p -l 2 -c 14.7456 app.hex"},
    {"empty", L"tolvex.exe", WORK, {}, ""},
    {"blanksAfterTheName", L"\"C:\\\u0141ukasz\\tolvex.exe\" \t -s -W 11 -R", WORK, {}, "-s -W 11 -R"},
    {"shortName", L"tolvex.exe -v C:\\\u0141ukasz\\app.hex", WORK, {{L"C:\\\u0141ukasz\\app.hex", L"C:\\_UKA~1\\app.hex"}},
     "-v C:\\_UKA~1\\app.hex"},
    {"deepFolder", L"tolvex.exe -r -c 12 app.hex", DEEP, {{DEEP_APP, L"C:\\B\\APP.HEX"}}, "-r -c 12 C:\\B\\APP.HEX"},
    {"wordsNeverRead", L"tolvex.exe -p x.hex \u0141 -\u0141", WORK, {}, "-p x.hex ? -?"},
    // Refused by the usage box, as launcherMain refuses it.
    {"usage", L"tolvex.exe -p -h", WORK, {}, "-p -h"},
    {"usageAfterAnUnspelledWord", L"tolvex.exe -x -c \u0141", WORK, {}, "-x -c ?"},
};

INSTANTIATE_TEST_SUITE_P(Lines, UnicodeEntrySpelled, testing::ValuesIn(spelledCases), RowName());

// The usage box of a refused line is the 8-bit one, with its own text.
TEST(UnicodeEntry, RefusesWithTheUsageBoxAsLauncherMainDoes) {
  EXPECT_EQ(runUnicode(L"tolvex.exe /h", WORK, {}), 1);
  ASSERT_EQ(recordedKinds(), (std::vector<CallKind>{CALL_MESSAGE_BEEP, CALL_MESSAGE_BOX}));
  EXPECT_STREQ(recording.calls[1].box.text, EXPECTED_USAGE_TEXT);
}

// A previous instance reaches launcherMain, which then registers no class.
TEST(UnicodeEntry, PassesThePreviousInstanceOn) {
  char other;
  EXPECT_EQ(runUnicode(L"tolvex.exe -p", WORK, {}, reinterpret_cast<HINSTANCE>(&other)), 0);
  EXPECT_EQ(findCall(CALL_REGISTER_CLASS), nullptr);
  EXPECT_NE(findCall(CALL_ZARNITE_DIALOG), nullptr);
}

}  // namespace
