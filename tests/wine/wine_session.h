// Running the Windows builds under the Wine session of tests/wine/session.
#pragma once

#include <string>
#include <vector>

#include "tests/process.h"

// The session's environment; fails the test when there is no session.
std::vector<std::string> wineEnvironment();

// The Windows name of a file of this machine (Wine's drive Z: is /).
std::string windowsPath(const std::string &unixPath);

// build/win64/<name> or build/win32/<name>, asserting that it was built.
std::string win64File(const std::string &name);
std::string win32File(const std::string &name);

struct WineRun {
  int status;
  std::vector<std::string> records;  // the stand-in library's record lines
};

// wine build/win64/tolvex.exe args..., with ZARNITE_ variables from env.
WineRun runTolvexUnderWine(const std::vector<std::string> &args, const std::vector<std::string> &env = {});

// Starts build/win64/tolvex.exe with exactly this command line (program
// name included), so that Windows' own start-up computes the tail.
WineRun runCommandLineUnderWine(const std::string &commandLine, const std::vector<std::string> &env = {});

// wine build/win64/wine_helper.exe args...
ProcessOutcome runWineHelper(const std::vector<std::string> &args);
