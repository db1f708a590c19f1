#include "tests/wine/wine_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

std::vector<std::string> wineEnvironment() {
  std::vector<std::string> env = readLines(std::string(WINE_DIR) + "/env");
  if (env.empty()) ADD_FAILURE() << "no Wine session in " << WINE_DIR << ": run these through ctest";
  return env;
}

std::string windowsPath(const std::string &unixPath) {
  std::string path = "Z:" + unixPath;
  for (char &c : path)
    if (c == '/') c = '\\';
  return path;
}

static std::string builtFile(const std::string &dir, const std::string &name) {
  std::string path = dir + "/" + name;
  if (access(path.c_str(), R_OK) != 0)
    ADD_FAILURE() << path << " is missing: build the Windows presets first (scripts/test does)";
  return path;
}

std::string win64File(const std::string &name) { return builtFile(WIN64_DIR, name); }
std::string win32File(const std::string &name) { return builtFile(WIN32_DIR, name); }

static WineRun runWithRecord(const std::vector<std::string> &argv, std::vector<std::string> env) {
  std::string base = testFileBase(), recordPath = base + ".record";
  (void)remove(recordPath.c_str());
  std::vector<std::string> environment = wineEnvironment();
  environment.push_back("ZARNITE_RECORD=" + windowsPath(recordPath));
  environment.insert(environment.end(), env.begin(), env.end());
  ProcessOutcome o = runProcess(argv, environment, base, {"ZARNITE_"});
  return {o.status, readLines(recordPath)};
}

WineRun runTolvexUnderWine(const std::vector<std::string> &args, const std::vector<std::string> &env) {
  std::vector<std::string> argv = {"wine", win64File("tolvex.exe")};
  argv.insert(argv.end(), args.begin(), args.end());
  return runWithRecord(argv, env);
}

WineRun runCommandLineUnderWine(const std::string &commandLine, const std::vector<std::string> &env) {
  std::string file = testFileBase(".commandline");
  std::ofstream(file, std::ios::binary) << commandLine;
  return runWithRecord({"wine", win64File("wine_helper.exe"), "run",
                        windowsPath(win64File("tolvex.exe")), windowsPath(file)},
                       env);
}

ProcessOutcome runWineHelper(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {"wine", win64File("wine_helper.exe")};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, wineEnvironment(), testFileBase(".helper"));
}
