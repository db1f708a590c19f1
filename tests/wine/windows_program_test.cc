// The Windows program under Wine: what reaches the library, bit for bit, from
// real Windows command lines (the twelve dialog values, the clock as the
// single's bits at its bounds, the hex file), and the stack across the
// library's calls, the same before the dialog and after it (a library that
// removes its own arguments would move it); the hidden main window exists, disabled, during
// the dialog; without zarnite.dll Windows ends the program with the status
// that README.md gives; and the session itself: WoW64 in wow64 alone, and
// one desktop kept.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// The session is the Windows it says: the shipped 32-bit files run through
// WoW64 in the wow64 session, and only there.
TEST(WindowsSession, RunsThroughWow64InTheWow64SessionOnly) {
  HelperRun windows = ask({QUESTION_WINDOWS});
  EXPECT_EQ(answerNumber(windows, WINDOWS_WOW64), wineSession().name == "wow64" ? 1 : 0) << windows.shown;
}

// Wine closes an empty desktop a second after its last program ends, and a
// program that starts while its explorer quits or starts again may get no
// windows at all. The session keeps one desktop, with one explorer, through
// the gaps between the tests' programs.
TEST(WindowsSession, KeepsOneDesktopBetweenPrograms) {
  long long before = answerNumber(ask({QUESTION_WINDOWS}), WINDOWS_DESKTOP_PROCESS);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(runRequest({.commandLine = "tolvex.exe -p app.hex"}).status, 0);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  long long after = answerNumber(ask({QUESTION_WINDOWS}), WINDOWS_DESKTOP_PROCESS);
  EXPECT_GT(before, 0);
  EXPECT_EQ(after, before) << "the desktop was closed and made again";
}

TEST(WindowsProgram, TypicalRunHandsTheRequestToTheLibrary) {
  HelperRun run = runRequest({.commandLine = "tolvex.exe -p -l 2 -c 14.7456 app.hex"});
  EXPECT_EQ(run.status, 0) << run.shown;
  EXPECT_EQ(requiredParts(run.records), (std::vector<std::string>{INIT_RECORD, TYPICAL_DIALOG_RECORD, RELEASE_RECORD}))
      << run.shown;
}

// With the wrong calling convention on one side, the 48 bytes of the
// dialog's arguments are removed twice or never, and the launcher's stack
// pointer moves across the dialog call. Its frame pointer hides that from
// everything else that it does; the calls after the dialog see it.
TEST(WindowsProgram, StackIsTheSameBeforeAndAfterTheDialog) {
  for (const char *commandLine : {"tolvex.exe -p -l 2 -c 14.7456 app.hex", "tolvex.exe", "tolvex.exe -sR -W 15 x"}) {
    HelperRun run = runRequest({.commandLine = commandLine});
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    std::string before = recordValue(run.records[0], "stack"), after = recordValue(run.records[2], "stack");
    EXPECT_NE(before, "") << run.shown;
    EXPECT_EQ(after, before) << "the stack pointer moved across the dialog call" << run.shown;
  }
}

TEST(WindowsProgram, MainWindowExistsHiddenAndDisabledDuringTheDialog) {
  HelperRun run = runRequest({.commandLine = "tolvex.exe -v app.hex"});
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  const std::string &dialog = run.records[1];
  EXPECT_EQ(recordFlag(dialog, "mainWindow"), true);
  EXPECT_EQ(recordFlag(dialog, "mainWindowVisible"), false);
  EXPECT_EQ(recordFlag(dialog, "mainWindowEnabled"), false);
  // Windows adds WS_CLIPSIBLINGS (0x04000000) to every overlapped top-level
  // window; everything else is the style the launcher asked for.
  std::string styleText = recordText(dialog, "mainWindowStyle").value_or("");
  ASSERT_EQ(styleText.compare(0, 2, "0x"), 0) << dialog;
  unsigned long style = std::stoul(styleText, nullptr, 16);
  EXPECT_EQ(style & ~0x04000000ul, 0x08CF0000ul) << std::hex << style;
}

TEST(WindowsProgram, FailedInitEndsWithOneAndNoDialog) {
  HelperRun run = runRequest({.commandLine = "tolvex.exe -p app.hex", .env = {"ZARNITE_INIT_RESULT=0"}});
  EXPECT_EQ(run.status, 1) << run.shown;
  EXPECT_EQ(requiredParts(run.records), std::vector<std::string>{INIT_RECORD}) << run.shown;
}

TEST(WindowsProgram, DialogResultIsIgnored) {
  HelperRun run = runRequest({.commandLine = "tolvex.exe -v app.hex", .env = {"ZARNITE_DIALOG_RESULT=5"}});
  EXPECT_EQ(run.status, 0) << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(requiredPart(run.records[2]), RELEASE_RECORD);
}

// Without zarnite.dll beside it, Windows does not start the program at all:
// its loader ends the process with STATUS_DLL_NOT_FOUND, which is what a
// build script then sees as the exit status.
TEST(WindowsProgram, WithoutTheLibraryWindowsEndsItWithDllNotFound) {
  std::string dir = testFileBase(".alone");
  freshFolderWith(dir, {buildFile("tolvex.exe")});
  HelperRun run =
      runRequest({.commandLine = "tolvex.exe -p app.hex", .program = dir + "/tolvex.exe", .workingFolder = dir});
  EXPECT_EQ(run.status, 3221225781) << run.shown;  // 0xC0000135
}

struct RequestCase {
  const char *commandLine;
  DialogFields dialog;
};

void PrintTo(const RequestCase &c, std::ostream *out) { *out << c.commandLine; }

class WindowsRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(WindowsRequest, ReachesTheLibraryBitForBit) {
  HelperRun run = runRequest({.commandLine = GetParam().commandLine});
  EXPECT_EQ(run.status, 0) << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(requiredPart(run.records[1]), dialogRecord(GetParam().dialog));
}

// mode, lockBits, hexFile ({}: none), lptPort, clock bits, noInteraction, the change flags
const RequestCase requestCases[] = {
    {"tolvex.exe", {1, 0, {}, 0, "0x00000000", 0, 1}},
    {"tolvex.exe -s -R -W 11 -l4 -c 24.0000005 x.hex", {1, 23, "x.hex", 4, "0x41c00000", 0, 0}},
    {"tolvex.exe /v /c3 /W-1", {3, 30, {}, 0, "0x40400000", 1, 1}},
    {"tolvex.exe -r -c 2.9999999999 -l 5 out.hex", {4, 0, "out.hex", 0, "0x00000000", 1, 1}},
    {"tolvex.exe -pc 1d1 \"-l 3\" a.hex", {1, 0, "a.hex", 3, "0x41200000", 1, 1}},
    // The clock at its bounds, as the single's bits; the values around it
    // show that nothing is widened or shifted on the way.
    {"tolvex.exe -v -c 3 -R -W 15 -l 1 lo.hex", {3, 31, "lo.hex", 1, "0x40400000", 1, 1}},
    {"tolvex.exe -r -c 24 -l 2 hi.hex", {4, 0, "hi.hex", 2, "0x41c00000", 1, 1}},
    {"tolvex.exe -s -c 24.0000005", {1, 0, {}, 0, "0x41c00000", 0, 0}},
    {"tolvex.exe -p -c 2.9999999999 -l 4 x", {1, 0, "x", 4, "0x00000000", 1, 1}},
    {"tolvex.exe -c 23.999999 -W 9", {1, 18, {}, 0, "0x41bfffff", 0, 1}},
    {"tolvex.exe -c 3.0000003 -W -1", {1, 30, {}, 0, "0x40400001", 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, WindowsRequest, testing::ValuesIn(requestCases));

struct CommandLineCase {
  const char *commandLine;
  const char *hexFile;  // as the dialog receives it; null: none
};

void PrintTo(const CommandLineCase &c, std::ostream *out) { *out << c.commandLine; }

class WindowsCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(WindowsCommandLine, GivesTheHexFile) {
  HelperRun run = runRequest({.commandLine = GetParam().commandLine});
  EXPECT_EQ(run.status, 0) << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(recordText(run.records[1], "hexFile"),
            GetParam().hexFile ? std::optional<std::string>(GetParam().hexFile) : std::nullopt);
}

const CommandLineCase commandLineCases[] = {
    {"tolvex.exe -p \"my file.hex\"", "my file.hex"},
    {"tolvex.exe -p \"tab\there\"", "tab\there"},
    {"tolvex.exe -p \"unclosed name.hex", "unclosed name.hex"},
    {"tolvex.exe -p \"unclosed\twith tab ", "unclosed\twith tab "},
    {"tolvex.exe -p - -z.hex", "-z.hex"},
    {"tolvex.exe -p -- -z.hex", "-z.hex"},
    {"tolvex.exe /p /l3 app.hex", "app.hex"},
    {"\"C:\\odd dir\\tolvex.exe\"  \t -p x.hex", "x.hex"},
    {"\"C:\\odd dir\\tolvex.exe\"-p x.hex", "x.hex"},
    {"tolvex.exe\t-v x.hex", "x.hex"},
    {"tolvex.exe -p caf\xe9.hex", "caf\xe9.hex"},
    // Bytes from 0x80 up are no blanks, where the name ends or in it.
    {"tolvex.exe \xdc" "bung.hex", "\xdc" "bung.hex"},
    {"C:\\\xdc" "bung\\tolvex.exe -p x.hex", "x.hex"},
    {"tolvex.exe \"a b\"c", "a b"},
    {"tolvex.exe a\\\"b c", "a\\\"b"},
    {"tolvex.exe -p \"\" x", ""},
    {"tolvex.exe -p x ", "x"},
    {"tolvex.exe -p", nullptr},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, WindowsCommandLine, testing::ValuesIn(commandLineCases));

TEST(WindowsProgram, OneHundredWordsRun) {
  std::string commandLine = "tolvex.exe -p";
  for (int i = 1; i < 100; i++) commandLine += " w" + std::to_string(i);
  HelperRun run = runRequest({.commandLine = commandLine});
  EXPECT_EQ(run.status, 0) << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(recordText(run.records[1], "hexFile"), "w1");
}

}  // namespace
