// The hand-off to a programming library that nobody here can try: variants
// of the stand-in, each a way that the closed zarnite.dll could be built
// (zarnite/CMakeLists.txt), beside a copy of the program. __stdcall and
// __cdecl give the same values, statuses and stack; every call arrives on a
// 16-byte stack with the caller's registers kept, from misaligned callers
// (misaligned_caller.exe); a library that the library loads by name comes
// from the program's folder or the PATH, never the working folder, but where
// Windows lacks SetDllDirectoryW, whose old search takes the working
// folder's; a dialog that runs its own message loop ends the run with 0,
// beside another program's window of the launcher's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/row_name.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// The folder dir, made afresh with the program and the variant's library
// ("plain" is the stand-in as the release ships it).
void putProgramWith(const std::string &dir, const std::string &variant, const std::string &program = "tolvex.exe") {
  std::string library = variant == "plain" ? "zarnite.dll" : "variants/" + variant + "/zarnite.dll";
  freshFolderWith(dir, {buildFile(program), buildFile(library)});
}

// The stack pointer that a record line gives, modulo 16.
unsigned stackAlignment(const std::string &line) {
  std::string stack = recordText(line, "stack").value_or("");  // 0x...
  return stack.size() > 2 && stack.compare(0, 2, "0x") == 0
             ? static_cast<unsigned>(std::stoull(stack, nullptr, 16) % 16)
             : 99u;
}

// The libraries of each convention: on 32-bit x86 a __cdecl library leaves
// the dialog's 48 bytes of arguments to its caller and a __stdcall one
// removes them itself. x86-64 has one convention, so the win64 session
// leaves out the second (tests/CMakeLists.txt), and the alignment test,
// which is 32-bit x86's.
const char *const CONVENTIONS[] = {"plain", "stdcall"};

struct ConventionCase {
  const char *commandLine;
  long long status;
  DialogFields dialog;
  const char *env;
  bool dialogRuns = true;
};

// mode, lockBits, hexFile, lptPort, clock bits, noInteraction, the change flags
const ConventionCase conventionCases[] = {
    {"tolvex.exe -p -l 2 -c 14.7456 app.hex", 0, {1, 0, "app.hex", 2, "0x416bedfa", 1}, ""},
    {"tolvex.exe", 0, {}, ""},
    {"tolvex.exe -sR -W 11 -l4 -c 24.0000005 \"my file.hex\"", 0, {1, 23, "my file.hex", 4, "0x41c00000", 0, 0}, ""},
    {"tolvex.exe /v /c3 /W-1 x", 0, {3, 30, "x", 0, "0x40400000", 1}, ""},
    {"tolvex.exe -r -c 23.999999 -l 1 out.hex", 0, {4, 0, "out.hex", 1, "0x41bfffff", 1}, ""},
    {"tolvex.exe -v a.hex", 0, {3, 0, "a.hex", 0, "0x00000000", 1}, "ZARNITE_DIALOG_RESULT=7"},
    {"tolvex.exe -p a.hex", 1, {}, "ZARNITE_INIT_RESULT=0", false},
};

class LibraryConvention : public testing::TestWithParam<const char *> {};

// The same values and statuses whichever the convention, and the stack
// pointer where the library is called the same at all three calls: a
// library that removes its arguments must not move the launcher's stack.
TEST_P(LibraryConvention, KeepsTheValuesAndTheStack) {
  std::string dir = testFileBase(".program");
  putProgramWith(dir, GetParam());
  for (const ConventionCase &c : conventionCases) {
    HelperRun run = runRequest(
        {.commandLine = c.commandLine, .env = {c.env}, .program = dir + "/tolvex.exe", .workingFolder = dir});
    EXPECT_EQ(run.status, c.status) << run.shown;
    if (!c.dialogRuns) {
      EXPECT_EQ(requiredParts(run.records), std::vector<std::string>{INIT_RECORD}) << run.shown;
      continue;
    }
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    EXPECT_EQ(requiredParts(run.records),
              (std::vector<std::string>{INIT_RECORD, dialogRecord(c.dialog), RELEASE_RECORD}))
        << run.shown;
    std::string stack = recordValue(run.records[0], "stack");
    EXPECT_NE(stack, "") << run.shown;
    // On 32-bit x86 all three calls leave from one place with twelve
    // argument words; x86-64's plain calls place the dialog's elsewhere.
    if (wineSession().shipped) {
      EXPECT_EQ(recordValue(run.records[1], "stack"), stack) << "the stack moved before the dialog" << run.shown;
    }
    EXPECT_EQ(recordValue(run.records[2], "stack"), stack) << "the stack moved across the dialog" << run.shown;
    if (wineSession().shipped) {
      for (const std::string &line : run.records) EXPECT_EQ(stackAlignment(line), 0u) << line;
    }
  }
}

// A library built for SSE may keep 16-byte data on its stack, and Windows
// promises 32-bit code only 4-byte alignment: the routine aligns every call
// to 16 whatever the alignment of its caller, which misaligned_caller.exe
// varies (the launcher's own calls leave from one frame), and keeps the
// registers that its caller may rely on (the status says which it did not).
TEST_P(LibraryConvention, AlignTheStackToSixteenAndKeepTheRegistersForEveryCaller) {
  std::string dir = testFileBase(".program");
  putProgramWith(dir, GetParam(), "misaligned_caller.exe");
  HelperRun run = runRequest(
      {.commandLine = "misaligned_caller.exe", .program = dir + "/misaligned_caller.exe", .workingFolder = dir});
  EXPECT_EQ(run.status, 0) << "registers not kept (1 ESP, 2 EBX, 4 ESI, 8 EDI)" << run.shown;
  ASSERT_EQ(run.records.size(), 12u) << run.shown;
  const char *const calls[] = {"zarniteInit", "zarniteProgramDialog", "zarniteRelease"};
  for (size_t i = 0; i < run.records.size(); i++) {
    EXPECT_EQ(recordText(run.records[i], "call"), calls[i % 3]) << run.records[i];
    EXPECT_EQ(stackAlignment(run.records[i]), 0u) << "caller's stack " << i / 3 * 4 << " bytes off: " << run.records[i];
  }
}

std::string conventionName(const testing::TestParamInfo<const char *> &convention) { return convention.param; }

INSTANTIATE_TEST_SUITE_P(Variants, LibraryConvention, testing::ValuesIn(CONVENTIONS), conventionName);

// zhelper.dll, a library that the programming library loads by name: any
// DLL serves, and the stand-in records the file that the load found.
enum Folder { NONE, PROGRAM, PATH, WORKING };

struct LoadCase {
  const char *name;
  std::vector<Folder> planted;  // where a zhelper.dll lies
  Folder found;                 // which one the load must find
  bool withoutDllDirectory = false;  // as on Windows 2000: no SetDllDirectoryW
};

void PrintTo(const LoadCase &c, std::ostream *out) { *out << c.name; }

// Build scripts run the program in the user's project folder, which may
// hold anything: a library's load by name must not find a zhelper.dll
// planted there, but the one on the PATH; and the program's own folder
// still comes first, as it always did.
const LoadCase loadCases[] = {
    {"TakeNothingFromTheWorkingFolder", {PATH, WORKING}, PATH},
    {"FindNothingThatOnlyTheWorkingFolderHolds", {WORKING}, NONE},
    {"StillFindTheProgramsOwnFolder", {PROGRAM, PATH, WORKING}, PROGRAM},
    // Where Windows lacks the means, the program still runs, with the
    // search as Windows has it: the working folder before the PATH.
    {"RunWithTheOldSearchWhereWindowsLacksTheMeans", {PATH, WORKING}, WORKING, true},
    {"StillFindTheProgramsOwnFolderWithTheOldSearch", {PROGRAM, PATH, WORKING}, PROGRAM, true},
};

class LibraryLoads : public testing::TestWithParam<LoadCase> {};

// The program with the variant that loads zhelper.dll in base/<name>, an
// empty PATH folder and an empty working folder, all made afresh.
std::vector<std::string> foldersUnder(const std::string &base, const std::string &programFolderName = "program") {
  std::vector<std::string> folders = {"", base + "/" + programFolderName, base + "/path", base + "/working"};
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(folders[PATH]);
  std::filesystem::create_directories(folders[WORKING]);
  putProgramWith(folders[PROGRAM], "loads-helper");
  return folders;
}

// The program as a Windows without SetDllDirectoryW runs it: its look-up
// by name finds nothing once the name is changed.
void forgetSetDllDirectory(const std::string &program) {
  std::string bytes = readFile(program);
  const std::string name("SetDllDirectoryW\0", 17);
  size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos) << "the program does not look up SetDllDirectoryW by name";
  ASSERT_EQ(bytes.find(name, at + 1), std::string::npos) << "the program names SetDllDirectoryW twice";
  bytes[at + 15] = 'Q';
  std::ofstream(program, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_P(LibraryLoads, FindTheHelperWhereTheSearchMust) {
  std::vector<std::string> folders = foldersUnder(testFileBase(".folders"));
  if (GetParam().withoutDllDirectory) forgetSetDllDirectory(folders[PROGRAM] + "/tolvex.exe");
  for (Folder planted : GetParam().planted)
    std::filesystem::copy_file(buildFile("zarnite.dll"), folders[planted] + "/zhelper.dll");
  HelperRun run = runRequest({.commandLine = "tolvex.exe -p x.hex",
                              .env = {"PATH=" + windowsPath(folders[PATH]) + ";%PATH%"},
                              .program = folders[PROGRAM] + "/tolvex.exe",
                              .workingFolder = folders[WORKING]});
  EXPECT_EQ(run.status, 0) << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  std::string found = windowsPath(folders[GetParam().found] + "/zhelper.dll");
  EXPECT_EQ(recordText(run.records[0], "helper"),
            GetParam().found == NONE ? std::nullopt : std::optional<std::string>(found))
      << run.shown;
  if (GetParam().withoutDllDirectory) {
    EXPECT_EQ(recordText(run.records[0], "dllDirectory"), "") << run.shown;
  }
  EXPECT_EQ(requiredPart(run.records[1]), dialogRecord({1, 0, "x.hex", 0, "0x00000000", 1})) << run.shown;
}

INSTANTIATE_TEST_SUITE_P(Folders, LibraryLoads, testing::ValuesIn(loadCases), RowName());

// The DLL directory is the program's folder, exactly, also where the ANSI
// code page cannot spell it.
TEST(LibraryLoads, NameTheProgramsFolderAsTheDllDirectory) {
  for (const std::string name : {"program", "\xc5\x81ukasz"}) {  // Łukasz, in UTF-8 as Unix names it
    std::vector<std::string> folders = foldersUnder(testFileBase(".folders"), name);
    HelperRun run = runRequest({.commandLine = "tolvex.exe -p x.hex",
                                .env = {"PATH=" + windowsPath(folders[PATH]) + ";%PATH%"},
                                .program = folders[PROGRAM] + "/tolvex.exe",
                                .workingFolder = folders[PROGRAM]});
    EXPECT_EQ(run.status, 0) << run.shown;
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    std::string expected = windowsPath(folders[PROGRAM]) + "\\";
    EXPECT_EQ(recordText(run.records[0], "dllDirectory"), expected) << run.shown;
  }
}

// A window of the launcher's class and title in another program, as every
// other copy of the launcher running at the same time has, above every
// window that is not topmost: a search by name finds it first. Started and
// waited for.
StartedRequest startOtherProgramsWindow(const std::string &base) {
  std::string ready = base + ".ready";
  std::filesystem::remove(ready);
  StartedRequest other = startRequest({.commandLine = "wine_helper.exe hold " + windowsPath(ready) + " TolvexWndClass TolvexApp",
                                  .program = buildFile("wine_helper.exe"),
                                  .record = false,
                                  .closeBox = std::nullopt});
  int wait = testSecondsLeft(START_WAIT_SECONDS);
  EXPECT_NE(firstLineWhenWritten(ready, wait), "") << "the other program's window was not made in " << wait << " s";
  return other;
}

// A dialog that destroys the launcher's hidden window and dispatches until
// the quit message: the window procedure posts quit code 0, and the run
// still releases the library and ends with 0. Another program's window of
// the same name is left alone.
TEST(LibraryMessageLoop, EndsWithTheQuitCodeOfTheMainWindow) {
  std::string dir = testFileBase(".program");
  putProgramWith(dir, "runs-message-loop");
  for (bool otherWindow : {false, true}) {
    SCOPED_TRACE(otherWindow ? "beside another program's window of that name" : "alone");
    StartedRequest other;
    if (otherWindow) other = startOtherProgramsWindow(testFileBase(".other"));
    HelperRun run =
        runRequest({.commandLine = "tolvex.exe -v app.hex", .program = dir + "/tolvex.exe", .workingFolder = dir});
    EXPECT_EQ(run.status, 0) << run.shown;
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    EXPECT_EQ(requiredPart(run.records[0]), INIT_RECORD);
    EXPECT_EQ(recordFlag(run.records[1], "mainWindow"), true) << run.shown;
    EXPECT_EQ(recordFlag(run.records[1], "destroyed"), true) << run.shown;
    EXPECT_EQ(recordValue(run.records[1], "quitCode"), "0") << run.shown;
    EXPECT_EQ(requiredPart(run.records[2]), RELEASE_RECORD);
    if (!other.run.started.empty()) {
      EXPECT_EQ(endRequest(&other).stopped, "by the test") << "the other program had ended";
    }
  }
}

}  // namespace
