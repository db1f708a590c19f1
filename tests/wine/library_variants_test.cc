// The hand-off to a programming library that nobody here can try: variants
// of the stand-in, each a way that the closed zarnite.dll could be built
// (zarnite/CMakeLists.txt), beside a copy of the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/json_text.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// The folder dir, made afresh with the program and the variant's library
// ("plain" is the stand-in as the release ships it).
void putProgramWith(const std::string &dir, const std::string &variant) {
  std::string library = variant == "plain" ? "zarnite.dll" : "variants/" + variant + "/zarnite.dll";
  ASSERT_TRUE(freshFolderWith(dir, {buildFile("tolvex.exe"), buildFile(library)}));
}

struct ProgramRun {
  std::string status;  // the whole 32-bit exit status, as the helper read it
  std::vector<std::string> records;
  std::string shown;  // what to print when a check fails
};

// Starts dir/tolvex.exe with this command line, in workingFolder, with env
// added to the session's, the library recording. The helper takes its
// program as 8-bit text, so a program in its working folder is named
// without a path, and its folder may have any name.
ProgramRun runProgramIn(const std::string &dir, const std::string &commandLine, const std::string &workingFolder,
                 const std::vector<std::string> &env = {}) {
  static int runs = 0;
  std::string base = testFileBase("." + std::to_string(++runs)), record = base + ".record";
  (void)remove(record.c_str());
  std::ofstream(base + ".commandline", std::ios::binary) << commandLine;
  std::vector<std::string> environment = wineEnvironment();
  environment.push_back("ZARNITE_RECORD=" + windowsPath(record));
  for (const std::string &variable : env)
    if (!variable.empty()) environment.push_back(variable);
  std::string program = dir == workingFolder ? "tolvex.exe" : windowsPath(dir + "/tolvex.exe");
  std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && exec \"$@\"", workingFolder};
  for (const std::string &arg :
       wineCommand({buildFile("wine_helper.exe"), "run", program, windowsPath(base + ".commandline")}))
    argv.push_back(arg);
  ProcessOutcome helper = runWineProcess(argv, environment, base, {"ZARNITE_"});
  ProgramRun run = {recordValue(helper.out, "status"), readLines(record), "\n" + commandLine + "\n" + helper.out + helper.err};
  for (const std::string &line : run.records) run.shown += "\n" + line.substr(0, 300);
  return run;
}

// The libraries of each convention that this architecture has: on 32-bit x86
// a __cdecl library leaves the dialog's 48 bytes of arguments to its caller
// and a __stdcall one removes them itself; x86-64 has one convention.
#ifdef SHIPPED_BUILD
const char *const CONVENTIONS[] = {"plain", "stdcall"};
#else
const char *const CONVENTIONS[] = {"plain"};
#endif

struct ConventionCase {
  const char *commandLine;
  const char *status;
  const char *dialog;  // the dialog record's required keys after "call", or null: no dialog
  const char *env;
};

const ConventionCase conventionCases[] = {
    {"tolvex.exe -p -l 2 -c 14.7456 app.hex", "0",
     R"("mode":1,"lockBits":0,"hexFile":"app.hex","lptPort":2,"clockMHz":"0x416bedfa","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)",
     ""},
    {"tolvex.exe", "0",
     R"("mode":1,"lockBits":0,"hexFile":null,"lptPort":0,"clockMHz":"0x00000000","noInteraction":0,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)",
     ""},
    {"tolvex.exe -sR -W 11 -l4 -c 24.0000005 \"my file.hex\"", "0",
     R"("mode":1,"lockBits":23,"hexFile":"my file.hex","lptPort":4,"clockMHz":"0x41c00000","noInteraction":0,)"
     R"("allowChange1":0,"allowChange2":0,"allowChange3":0,"allowChange4":0,"fixedArg11":1,"fixedArg12":1)",
     ""},
    {"tolvex.exe /v /c3 /W-1 x", "0",
     R"("mode":3,"lockBits":30,"hexFile":"x","lptPort":0,"clockMHz":"0x40400000","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)",
     ""},
    {"tolvex.exe -r -c 23.999999 -l 1 out.hex", "0",
     R"("mode":4,"lockBits":0,"hexFile":"out.hex","lptPort":1,"clockMHz":"0x41bfffff","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)",
     ""},
    {"tolvex.exe -v a.hex", "0",
     R"("mode":3,"lockBits":0,"hexFile":"a.hex","lptPort":0,"clockMHz":"0x00000000","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)",
     "ZARNITE_DIALOG_RESULT=7"},
    {"tolvex.exe -p a.hex", "1", nullptr, "ZARNITE_INIT_RESULT=0"},
};

class LibraryConvention : public testing::TestWithParam<const char *> {};

// The same values and statuses whichever the convention, and the stack
// pointer where the library is called the same at all three calls: a
// library that removes its arguments must not move the launcher's stack.
TEST_P(LibraryConvention, KeepsTheValuesAndTheStack) {
  std::string dir = testFileBase(".program");
  putProgramWith(dir, GetParam());
  for (const ConventionCase &c : conventionCases) {
    ProgramRun run = runProgramIn(dir, c.commandLine, dir, {c.env});
    EXPECT_EQ(run.status, c.status) << run.shown;
    if (c.dialog == nullptr) {
      EXPECT_EQ(requiredParts(run.records), std::vector<std::string>{INIT_RECORD}) << run.shown;
      continue;
    }
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    EXPECT_EQ(requiredParts(run.records),
              (std::vector<std::string>{INIT_RECORD, dialogRecord(c.dialog), RELEASE_RECORD}))
        << run.shown;
    std::string stack = recordValue(run.records[0], "stack");
    EXPECT_NE(stack, "") << run.shown;
#ifdef SHIPPED_BUILD
    // On 32-bit x86 all three calls leave from one place with twelve
    // argument words; x86-64's plain calls place the dialog's elsewhere.
    EXPECT_EQ(recordValue(run.records[1], "stack"), stack) << "the stack moved before the dialog" << run.shown;
#endif
    EXPECT_EQ(recordValue(run.records[2], "stack"), stack) << "the stack moved across the dialog" << run.shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, LibraryConvention, testing::ValuesIn(CONVENTIONS));

// zhelper.dll, a library that the programming library loads by name: any
// DLL serves, and the stand-in records the file that the load found.
std::string helperIn(const std::string &dir) {
  std::vector<std::string> argv = {"cp", buildFile("zarnite.dll"), dir + "/zhelper.dll"};
  EXPECT_EQ(runProcess(argv, {}, testFileBase(".cp")).status, 0);
  return windowsPath(dir + "/zhelper.dll");
}

struct Folders {
  std::string program, path, working;
};

// A program folder with the variant that loads zhelper.dll, an empty PATH
// folder and an empty working folder, all made afresh under base.
Folders foldersUnder(const std::string &base, const std::string &programFolderName = "program") {
  Folders folders = {base + "/" + programFolderName, base + "/path", base + "/working"};
  EXPECT_EQ(runProcess({"sh", "-c", "rm -rf \"$0\" && mkdir -p \"$1\" \"$2\"", base, folders.path, folders.working},
                       {}, testFileBase(".mkdir"))
                .status,
            0);
  putProgramWith(folders.program, "loads-helper");
  return folders;
}

std::vector<std::string> pathTo(const std::string &folder) { return {"WINEPATH=" + windowsPath(folder)}; }

// Build scripts run the program in the user's project folder, which may hold
// anything: a library's load by name must not find a zhelper.dll planted
// there, but the one on the PATH.
TEST(LibraryLoads, TakeNothingFromTheWorkingFolder) {
  Folders folders = foldersUnder(testFileBase(".folders"));
  std::string fromPath = helperIn(folders.path);
  helperIn(folders.working);  // planted
  ProgramRun run = runProgramIn(folders.program, "tolvex.exe -p x.hex", folders.working, pathTo(folders.path));
  EXPECT_EQ(run.status, "0") << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(recordValue(run.records[0], "helper"), jsonText(fromPath.c_str())) << run.shown;
}

TEST(LibraryLoads, FindNothingThatOnlyTheWorkingFolderHolds) {
  Folders folders = foldersUnder(testFileBase(".folders"));
  helperIn(folders.working);
  ProgramRun run = runProgramIn(folders.program, "tolvex.exe -p x.hex", folders.working, pathTo(folders.path));
  EXPECT_EQ(run.status, "0") << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(recordValue(run.records[0], "helper"), "null") << run.shown;
}

// The program's own folder still comes first, as it always did.
TEST(LibraryLoads, StillFindTheProgramsOwnFolder) {
  Folders folders = foldersUnder(testFileBase(".folders"));
  std::string besideProgram = helperIn(folders.program);
  helperIn(folders.path);
  helperIn(folders.working);
  ProgramRun run = runProgramIn(folders.program, "tolvex.exe -p x.hex", folders.working, pathTo(folders.path));
  EXPECT_EQ(run.status, "0") << run.shown;
  ASSERT_EQ(run.records.size(), 3u) << run.shown;
  EXPECT_EQ(recordValue(run.records[0], "helper"), jsonText(besideProgram.c_str())) << run.shown;
}

// The DLL directory is the program's folder, exactly, also where the ANSI
// code page cannot spell it.
TEST(LibraryLoads, NameTheProgramsFolderAsTheDllDirectory) {
  for (const std::string name : {"program", "\xc5\x81ukasz"}) {  // Łukasz, in UTF-8 as Unix names it
    Folders folders = foldersUnder(testFileBase(".folders"), name);
    ProgramRun run = runProgramIn(folders.program, "tolvex.exe -p x.hex", folders.program, pathTo(folders.path));
    EXPECT_EQ(run.status, "0") << run.shown;
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    std::string expected = windowsPath(folders.program) + "\\";
    EXPECT_EQ(recordValue(run.records[0], "dllDirectory"), jsonText(expected.c_str())) << run.shown;
  }
}

// A window of the launcher's class and title in another program, as every
// other copy of the launcher running at the same time has, above every
// window that is not topmost: a search by name finds it first. Started and
// waited for; its Windows process id, for "kill".
std::string startOtherProgramsWindow(const std::string &base, pid_t *helper) {
  std::string ready = base + ".ready";
  (void)remove(ready.c_str());
  *helper = startProcess(
      wineCommand({buildFile("wine_helper.exe"), "hold", windowsPath(ready), "TolvexWndClass", "TolvexApp"}),
      wineEnvironment(), base);
  for (int waited = 0; waited < 600 && readLines(ready).empty(); waited++)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<std::string> process = readLines(ready);
  EXPECT_FALSE(process.empty()) << "the other program's window was not made in 60 s";
  return process.empty() ? "" : process[0];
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
    std::string base = testFileBase(".other"), otherProcess;
    pid_t other = -1;
    if (otherWindow) otherProcess = startOtherProgramsWindow(base, &other);
    ProgramRun run = runProgramIn(dir, "tolvex.exe -v app.hex", dir);
    EXPECT_EQ(run.status, "0") << run.shown;
    ASSERT_EQ(run.records.size(), 3u) << run.shown;
    EXPECT_EQ(requiredPart(run.records[0]), INIT_RECORD);
    EXPECT_EQ(recordValue(run.records[1], "mainWindow"), "true") << run.shown;
    EXPECT_EQ(recordValue(run.records[1], "destroyed"), "true") << run.shown;
    EXPECT_EQ(recordValue(run.records[1], "quitCode"), "0") << run.shown;
    EXPECT_EQ(requiredPart(run.records[2]), RELEASE_RECORD);
    if (other > 0) {
      EXPECT_EQ(runWineHelper({"kill", otherProcess}).status, 0) << "the other program had ended";
      (void)finishWineProcess(other, base, 30);
    }
  }
}

}  // namespace
