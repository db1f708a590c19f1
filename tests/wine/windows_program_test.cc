// The Windows program under Wine, beside its command lines (those are
// windows_cases_test's): the typical run and 100 words, the stack across
// the library's calls, the same before the dialog and after it (a library
// that removes its own arguments would move it); the hidden main window
// exists, disabled, during the dialog; the library's results; without
// zarnite.dll Windows ends the program with the status that README.md
// gives; and the session itself: WoW64 in wow64 alone, and one desktop kept.
#include <gtest/gtest.h>

#include <chrono>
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

TEST(WindowsProgram, OneHundredWordsRun) {
  std::string commandLine = "tolvex.exe -p";
  for (int i = 1; i < 100; i++) commandLine += " w" + std::to_string(i);
  HelperRun run = runRequest({.commandLine = commandLine});
  EXPECT_EQ(run.status, 0) << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(recordText(run.records[1], "hexFile"), "w1");
}

}  // namespace
