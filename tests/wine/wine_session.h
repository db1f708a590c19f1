// Running one Windows build under the Wine session of tests/wine/session
// that was started for it. Each suite is built once; ctest names the session
// that a test runs in (TOLVEX_WINE_SESSION), and the session says the rest.
#pragma once

#include <string>
#include <vector>

#include "tests/process.h"

// What a session is: its name (win32, wow64 or win64), the preset whose
// files it runs (win32 or win64), whether those are the shipped build, its
// folder, and how many command lines its differential tries.
struct WineSession {
  std::string name, build;
  bool shipped;
  std::string dir;
  int differentialLines;
};

// The session that TOLVEX_WINE_SESSION names; fails the test when it names none.
const WineSession &wineSession();

// The session's environment; fails the test when there is no session.
std::vector<std::string> wineEnvironment();

// The Wine loader of the session's architecture, then args.
std::vector<std::string> wineCommand(const std::vector<std::string> &args);

// The Windows name of a file of this machine (Wine's drive Z: is /).
std::string windowsPath(const std::string &unixPath);

// build/<the session's build>/<name>, asserting that it was built.
std::string buildFile(const std::string &name);

// One program to start under Wine through the helper's "run", with exactly
// this command line (program name included), so that Windows' own start-up
// computes its tail.
struct ProgramStart {
  std::string commandLine;
  std::vector<std::string> env = {};  // added to the session's, the ZARNITE_ ones included
  std::string program = "";           // a Unix path; the build's tolvex.exe when empty
  std::string workingFolder = "";     // a Unix path; the test's own when empty
  bool record = true;                 // the stand-in records into the run's own file, and shows no box
};

// A program started under Wine, and once it has ended, what came of it.
struct ProgramRun {
  pid_t helper;
  std::string base;                  // the run's files
  std::string started;               // the program's Windows process id, once started
  long long status;                  // its whole 32-bit exit status (Wine hands Linux only the low byte); -1: none
  std::vector<std::string> records;  // the stand-in library's record lines
  std::string shown;                 // what was seen: the command line, the helper's output, the records
};

// Starts the program and returns once the helper says that it has started
// it (a test failure when it does not); its box, if any, can then be read.
ProgramRun startProgram(const ProgramStart &start);

// Waits for the program to end, and reads its status and record.
void finishProgram(ProgramRun *run, int timeoutSeconds = 60);

ProgramRun runProgram(const ProgramStart &start);

// What one command line of runManyUnderWine gave: the lines its library
// recorded (requiredParts cuts their extras), then the helper's {"run":i,"status":s,"box":...}
// with the status and the box's caption and texts (null when none was shown).
using RunLines = std::vector<std::string>;

// The "box" of that line for a box of this caption and text (UTF-8).
std::string boxJson(const std::string &caption, const std::string &text);

// Starts the program once for each command line (program name included),
// eight at a time in one helper, closing every usage box shown, and returns
// what each gave, in the order of the command lines. The 8-bit ones go
// through CreateProcessA; the UTF-16 ones through CreateProcessW, as Windows
// starts a program from a Unicode command line. env is added to the
// session's; program is a Unix path, tolvex.exe of the build by default;
// workingFolder is the programs' (a Unix path; the test's own when empty).
std::vector<RunLines> runManyUnderWine(const std::vector<std::string> &commandLines,
                                       const std::vector<std::string> &env = {}, const std::string &program = "");
std::vector<RunLines> runManyUnderWine(const std::vector<std::u16string> &commandLines,
                                       const std::vector<std::string> &env = {}, const std::string &program = "",
                                       const std::string &workingFolder = "");

// Makes dir afresh, holding copies of files.
void freshFolderWith(const std::string &dir, const std::vector<std::string> &files);

// wine_helper.exe args..., env added to the session's.
ProcessOutcome runWineHelper(const std::vector<std::string> &args, const std::vector<std::string> &env = {});

// finishProcess and runProcess for a process under Wine: when Wine reports
// that it could not do its own part (say, no window could be made), the test
// fails saying that it is Wine's failure, with what Wine said.
ProcessOutcome finishWineProcess(pid_t pid, const std::string &outputBase, int timeoutSeconds = 60);
ProcessOutcome runWineProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                              const std::string &outputBase, const std::vector<std::string> &drop = {});
