#include "tests/wine/wine_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/json_text.h"
#include "tests/zarnite_record.h"

const WineSession &wineSession() {
  // Command lines of the differential against the model, each a Wine
  // process: each session's run takes a minute or two on two cores beside
  // the other tests, where 32-bit programs are emulated.
  static const WineSession sessions[] = {
      {"win32", "win32", true, "", 120},
      {"wow64", "win32", true, "", 60},
      {"win64", "win64", false, "", 500},
  };
  static WineSession chosen = {"", "win32", true, "", 0};
  if (chosen.name.empty()) {
    const char *name = getenv("TOLVEX_WINE_SESSION");
    for (const WineSession &session : sessions)
      if (name != nullptr && session.name == name) chosen = session;
    chosen.dir = std::string(BINARY_DIR) + "/wine-" + chosen.name;
  }
  if (chosen.name.empty())
    ADD_FAILURE() << "TOLVEX_WINE_SESSION names no session (win32, wow64 or win64): run these through ctest";
  return chosen;
}

std::vector<std::string> wineEnvironment() {
  std::vector<std::string> env = readLines(wineSession().dir + "/env");
  if (env.empty()) ADD_FAILURE() << "no Wine session in " << wineSession().dir << ": run these through ctest";
  return env;
}

std::vector<std::string> wineCommand(const std::vector<std::string> &args) {
  std::vector<std::string> loader = readLines(wineSession().dir + "/loader");
  if (loader.empty()) ADD_FAILURE() << "no Wine session in " << wineSession().dir << ": run these through ctest";
  std::vector<std::string> argv = {loader.empty() ? "wine" : loader[0]};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::string windowsPath(const std::string &unixPath) {
  std::string path = "Z:" + unixPath;
  for (char &c : path)
    if (c == '/') c = '\\';
  return path;
}

std::string buildFile(const std::string &name) {
  std::string path = std::string(SOURCE_DIR) + "/build/" + wineSession().build + "/" + name;
  if (access(path.c_str(), R_OK) != 0)
    ADD_FAILURE() << path << " is missing: build the " << wineSession().build << " preset first (scripts/test does)";
  return path;
}

// The session's environment, env and, when recordPath is given, the
// stand-in's record: what every program of the tests runs with.
static std::vector<std::string> programEnvironment(const std::vector<std::string> &env,
                                                   const std::string &recordPath) {
  std::vector<std::string> environment = wineEnvironment();
  if (!recordPath.empty()) environment.push_back("ZARNITE_RECORD=" + windowsPath(recordPath));
  environment.insert(environment.end(), env.begin(), env.end());
  return environment;
}

ProgramRun startProgram(const ProgramStart &start) {
  static int runs = 0;
  ProgramRun run = {-1, testFileBase("." + std::to_string(++runs)), "", -1, {}, "\n[" + start.commandLine + "]"};
  std::ofstream(run.base + ".commandline", std::ios::binary) << start.commandLine;
  std::string record = start.record ? run.base + ".record" : "";
  std::filesystem::remove(run.base + ".record");
  std::filesystem::path program = start.program.empty() ? buildFile("tolvex.exe") : start.program;
  // The helper takes its program as 8-bit text, in which a folder named
  // Łukasz has no spelling: a program in the working folder goes by its
  // name alone, so that its folder may have any name.
  std::string named = program.parent_path() == std::filesystem::path(start.workingFolder)
                          ? program.filename().string()
                          : windowsPath(program.string());
  run.helper = startProcess(
      wineCommand({buildFile("wine_helper.exe"), "run", named, windowsPath(run.base + ".commandline")}),
      programEnvironment(start.env, record), run.base, {"ZARNITE_"}, start.workingFolder);
  run.started = recordValue(firstLineWhenWritten(run.base + ".out", 60), "started");
  EXPECT_NE(run.started, "") << "the helper did not start the program: " << readFile(run.base + ".out")
                             << readFile(run.base + ".err");
  return run;
}

void finishProgram(ProgramRun *run, int timeoutSeconds) {
  ProcessOutcome helper = finishWineProcess(run->helper, run->base, timeoutSeconds);
  std::string status = recordValue(helper.out, "status");
  run->status = !status.empty() && status.find_first_not_of("0123456789") == std::string::npos ? std::stoll(status) : -1;
  run->records = readLines(run->base + ".record");
  run->shown += "\n" + helper.out + helper.err;
  for (const std::string &line : run->records) run->shown += "\n" + line.substr(0, 300);
  EXPECT_NE(run->status, -1) << "the helper gave no status" << run->shown;
}

ProgramRun runProgram(const ProgramStart &start) {
  ProgramRun run = startProgram(start);
  finishProgram(&run);
  return run;
}

static std::vector<RunLines> runMany(const std::string &lines, size_t count, bool wide,
                                     const std::vector<std::string> &env, const std::string &program,
                                     const std::string &workingFolder = "") {
  std::string base = testFileBase(), linesPath = base + ".commandlines", recordPath = base + ".record";
  std::ofstream(linesPath, std::ios::binary) << lines;
  std::filesystem::remove(recordPath);
  ProcessOutcome helper = finishWineProcess(
      startProcess(wineCommand({buildFile("wine_helper.exe"), wide ? "wruns" : "runs",
                                windowsPath(program.empty() ? buildFile("tolvex.exe") : program),
                                windowsPath(linesPath), windowsPath(recordPath)}),
                   programEnvironment(env, recordPath), base, {"ZARNITE_"}, workingFolder),
      base, 600);
  EXPECT_EQ(helper.status, 0) << helper.err;

  // The record holds each run's lines, ended by the helper's line for it,
  // in the order in which the runs ended.
  std::vector<RunLines> runs(count);
  RunLines block;
  for (const std::string &line : readLines(recordPath)) {
    block.push_back(line);
    if (line.compare(0, 7, "{\"run\":") != 0) continue;
    size_t run = std::stoul(recordValue(line, "run"));
    if (run < runs.size() && runs[run].empty()) runs[run] = block;
    else ADD_FAILURE() << "unexpected " << line;
    block.clear();
  }
  EXPECT_TRUE(block.empty()) << "lines after the last run: " << block[0];
  return runs;
}

std::string boxJson(const std::string &caption, const std::string &text) {
  return "{\"caption\":" + jsonText(caption.c_str()) + ",\"texts\":[" + jsonText(text.c_str()) + "]}";
}

std::vector<RunLines> runManyUnderWine(const std::vector<std::string> &commandLines,
                                       const std::vector<std::string> &env, const std::string &program) {
  std::string lines;
  for (const std::string &commandLine : commandLines) lines += commandLine + '\0';
  return runMany(lines, commandLines.size(), false, env, program);
}

std::vector<RunLines> runManyUnderWine(const std::vector<std::u16string> &commandLines,
                                       const std::vector<std::string> &env, const std::string &program,
                                       const std::string &workingFolder) {
  std::string lines;  // UTF-16LE
  for (const std::u16string &commandLine : commandLines)
    for (char16_t unit : commandLine + u'\0') {
      lines += static_cast<char>(unit & 0xFF);
      lines += static_cast<char>(unit >> 8);
    }
  return runMany(lines, commandLines.size(), true, env, program, workingFolder);
}

void freshFolderWith(const std::string &dir, const std::vector<std::string> &files) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const std::string &file : files) std::filesystem::copy_file(file, dir + "/" + std::filesystem::path(file).filename().string());
}

ProcessOutcome runWineHelper(const std::vector<std::string> &args, const std::vector<std::string> &env) {
  std::vector<std::string> argv = {buildFile("wine_helper.exe")};
  argv.insert(argv.end(), args.begin(), args.end());
  return runWineProcess(wineCommand(argv), programEnvironment(env, ""), testFileBase(".helper"));
}

ProcessOutcome finishWineProcess(pid_t pid, const std::string &outputBase, int timeoutSeconds) {
  ProcessOutcome outcome = finishProcess(pid, outputBase, timeoutSeconds);
  std::string said;
  std::istringstream lines(outcome.err);
  for (std::string line; std::getline(lines, line);)
    if (line.find(":err:winediag:") != std::string::npos) said += "\n  " + line;
  if (!said.empty())
    ADD_FAILURE() << "Wine failed here, not the program under test; whatever else fails in this test follows "
                     "from it. Wine said:" << said;
  return outcome;
}

ProcessOutcome runWineProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                              const std::string &outputBase, const std::vector<std::string> &drop) {
  return finishWineProcess(startProcess(argv, env, outputBase, drop), outputBase);
}
