#include "tests/wine/wine_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "tests/json_text.h"
#include "tests/utf8.h"
#include "tests/zarnite_record.h"

const WineSession &wineSession() {
  // Command lines of the differential against the model, each a Wine
  // process: fewer where 32-bit programs are emulated.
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

bool operator==(const BoxSeen &a, const BoxSeen &b) { return a.caption == b.caption && a.texts == b.texts; }

void PrintTo(const BoxSeen &box, std::ostream *out) {
  *out << "{caption " << jsonText(box.caption.c_str()) << ", texts";
  for (const std::string &text : box.texts) *out << " " << jsonText(text.c_str());
  *out << "}";
}

namespace {

// A field of a request file, as the helper reads it.
void field(std::string *request, const std::string &name, const std::string &value) {
  *request += name + " " + std::to_string(value.size()) + "\n" + value + "\n";
}

// Wine's own reports that it could not do its part (say, no window could be
// made): whatever else fails in the test follows from them.
std::string wineSaid(const std::string &log) {
  std::string said;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.find(":err:winediag:") != std::string::npos) said += "\n  " + line;
  return said.empty() ? "" : "\nWine failed here, not the program under test; Wine said:" + said;
}

// A program's path as the helper takes it: a Windows path stays as it is.
std::string windowsProgram(const std::string &program) {
  if (program.empty()) return windowsPath(buildFile("tolvex.exe"));
  return program.size() > 1 && program[1] == ':' ? program : windowsPath(program);
}

// Gives up on the request whose files are named base: the helper ends its
// program, and whichever of the test and the helper comes last deletes its
// answer (wine_helper.cc does the same).
void abandonRequest(const std::string &base) {
  std::ofstream(base + ".abandoned") << "";
  if (access((base + ".result").c_str(), F_OK) == 0)
    for (const char *kind : {".started", ".result", ".out", ".abandoned"}) std::filesystem::remove(base + kind);
}

}  // namespace

HelperRun startRequest(const HelperRequest &request, const std::string &spool) {
  // A PID comes round again (where the kernel has 32768 of them, many times
  // in a long run), and a helper outlives the test programs: a token of the
  // process's own keeps a later process from taking an earlier one's answer.
  static const std::string process = std::to_string(getpid()) + "-" + std::to_string(std::random_device()());
  static int requests = 0;
  HelperRun run;
  run.spool = spool.empty() ? wineSession().dir + "/spool" : spool;
  run.name = process + "-" + std::to_string(++requests);
  std::string base = run.spool + "/" + run.name, file;
  // A question's relative path is taken from here too, not from the helper's
  // own folder, which every test of the session shares.
  field(&file, "folder", windowsPath(request.workingFolder.empty() ? std::filesystem::current_path().string()
                                                                   : request.workingFolder));
  if (request.question.empty()) {
    run.shown = "\n[" + (request.wideCommandLine.empty() ? request.commandLine : utf8(request.wideCommandLine)) + "]";
    field(&file, "program", windowsProgram(request.program));
    if (request.wideCommandLine.empty()) {
      field(&file, "commandLine", request.commandLine);
    } else {
      std::string units;  // UTF-16LE
      for (char16_t unit : request.wideCommandLine) {
        units += static_cast<char>(unit & 0xFF);
        units += static_cast<char>(unit >> 8);
      }
      field(&file, "wideCommandLine", units);
    }
    if (request.record) {
      run.record = testFileBase("." + run.name + ".record");
      std::filesystem::remove(run.record);
      field(&file, "env", "ZARNITE_RECORD=" + windowsPath(run.record));
    }
    for (const std::string &entry : request.env) field(&file, "env", entry);
    if (request.closeBox) field(&file, "box", "close");
    if (request.output) field(&file, "output", windowsPath(base + ".out"));
  } else {
    run.shown = "\n[question:";
    for (const std::string &word : request.question) {
      field(&file, "question", word);
      run.shown += " " + word;
    }
    run.shown += "]";
  }
  std::ofstream(base + ".request.partial", std::ios::binary) << file;
  std::filesystem::rename(base + ".request.partial", base + ".request");
  if (!request.question.empty()) return run;
  // A program that did not start has a result at once.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (run.started.empty() && std::chrono::steady_clock::now() < deadline) {
    run.started = recordValue(readFile(base + ".started"), "started");
    if (run.started.empty() && access((base + ".result").c_str(), R_OK) == 0) break;
    if (run.started.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (run.started.empty()) {
    ADD_FAILURE() << "the helper did not start the program" << run.shown << "\n"
                  << readFile(base + ".result") << wineSaid(readFile(run.spool + "/../helper.err"));
    // A request that the helper has not taken yet never starts; one that it
    // has is given up on, and the helper ends its program.
    std::error_code ignored;
    if (!std::filesystem::remove(base + ".request", ignored)) abandonRequest(base);
    run.finished = true;
  }
  return run;
}

bool requestEnds(const HelperRun &run, int seconds) {
  // The helper writes the result whole, under its name once it is complete.
  return !firstLineWhenWritten(run.spool + "/" + run.name + ".result", seconds).empty();
}

void finishRequest(HelperRun *run) {
  if (run->finished) return;
  run->finished = true;
  std::string base = run->spool + "/" + run->name;
  if (!requestEnds(*run, REQUEST_WAIT_SECONDS)) {
    ADD_FAILURE() << "no result from the helper in " << REQUEST_WAIT_SECONDS << " s, though it ends a program after "
                  << HELPER_RUN_SECONDS << " s" << run->shown << wineSaid(readFile(run->spool + "/../helper.err"));
    abandonRequest(base);
    return;
  }
  std::vector<std::string> lines = readLines(base + ".result");
  std::string last = lines.empty() ? "" : lines.back();
  std::string status = recordValue(last, "status");
  run->status = !status.empty() && status.find_first_not_of("0123456789") == std::string::npos ? std::stoll(status) : -1;
  std::string box = recordValue(last, "box");
  run->boxShown = !box.empty() && box != "null";
  if (run->boxShown) run->box = {textOfJson(recordValue(box, "caption")), textsOfJson(recordValue(box, "texts"))};
  run->answer = readFile(base + ".out");
  for (size_t i = 0; i + 1 < lines.size(); i++) run->answer += lines[i] + "\n";
  if (!run->record.empty()) run->records = readLines(run->record);
  for (const std::string &line : lines) run->shown += "\n" + line.substr(0, 2000);
  for (const std::string &line : run->records) run->shown += "\n" + line.substr(0, 300);
  // Read whole: a session's spool would otherwise gather thousands of files,
  // which the helper lists at every look for requests.
  for (const char *kind : {".started", ".result", ".out"}) std::filesystem::remove(base + kind);
  EXPECT_NE(run->status, -1) << "the helper gave no status" << run->shown
                             << wineSaid(readFile(run->spool + "/../helper.err"));
}

HelperRequest wideRequest(const std::u16string &commandLine) {
  HelperRequest request;
  request.wideCommandLine = commandLine;
  return request;
}

void endRequest(HelperRun *run) {
  if (run->finished || run->name.empty()) return;
  if (!run->started.empty()) ask({"end", run->name}, run->spool);
  finishRequest(run);
}

HelperRun ask(const std::vector<std::string> &words, const std::string &spool) {
  HelperRequest request;
  request.question = words;
  HelperRun run = startRequest(request, spool);
  finishRequest(&run);
  return run;
}

HelperRun runRequest(const HelperRequest &request) {
  HelperRun run = startRequest(request);
  finishRequest(&run);
  return run;
}

std::vector<HelperRun> runRequests(const std::vector<HelperRequest> &requests,
                                   const std::vector<std::string> &locale, int batchSeconds) {
  std::string spool, helperBase;
  pid_t helper = -1;
  if (!locale.empty()) {
    std::string dir = testFileBase(".helper");
    spool = dir + "/spool";
    helperBase = dir + "/helper";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(spool);
    std::vector<std::string> environment = wineEnvironment();
    environment.insert(environment.end(), locale.begin(), locale.end());
    helper = startProcess(
        wineCommand({buildFile("wine_helper.exe"), "serve", windowsPath(spool), windowsPath(spool + "/ready")}),
        environment, helperBase, {"ZARNITE_", "TMPDIR="});  // Debian 13's Wine aborts where TMPDIR is set
    if (firstLineWhenWritten(spool + "/ready", 60).empty()) {
      ADD_FAILURE() << "the helper for " << locale[0] << " did not start: " << readFile(helperBase + ".err");
      finishProcess(helper, helperBase, 0);
      return std::vector<HelperRun>(requests.size());
    }
  }
  // Several programs at a time: starting one under Wine is mostly waiting.
  // The whole batch has one deadline, below CTest's time-out, so that a
  // batch that hangs fails with what was seen, and leaves nothing running.
  std::vector<HelperRun> runs(requests.size());
  std::vector<size_t> underWay;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(batchSeconds);
  bool starting = true;  // false once a program did not start: the helper may start nothing more
  size_t next = 0;
  while (next < requests.size() || !underWay.empty()) {
    if (!starting || std::chrono::steady_clock::now() > deadline) {
      std::string left;
      for (size_t i : underWay) {
        left += runs[i].shown.substr(0, 200) + "\n";
        endRequest(&runs[i]);
      }
      ADD_FAILURE() << (starting ? "the batch was not done in " + std::to_string(batchSeconds) + " s"
                                 : std::string("a program did not start"))
                    << ": " << next - underWay.size() << " of " << requests.size()
                    << " requests finished, and these were ended:" << left;
      break;
    }
    while (starting && next < requests.size() && underWay.size() < 8) {
      runs[next] = startRequest(requests[next], spool);
      starting = !runs[next].finished;  // finished at its start: it did not start
      underWay.push_back(next++);
    }
    for (size_t i = 0; i < underWay.size();) {
      if (runs[underWay[i]].finished || requestEnds(runs[underWay[i]], 0)) {
        finishRequest(&runs[underWay[i]]);
        underWay.erase(underWay.begin() + static_cast<long>(i));
      } else {
        i++;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (helper > 0) {
    std::ofstream(spool + "/stop") << "";
    ProcessOutcome ended = finishProcess(helper, helperBase, 60);
    EXPECT_EQ(ended.status, 0) << "the helper for " << locale[0] << ": " << ended.err;
    EXPECT_EQ(wineSaid(ended.err), "");
  }
  return runs;
}

void freshFolderWith(const std::string &dir, const std::vector<std::string> &files) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const std::string &file : files) std::filesystem::copy_file(file, dir + "/" + std::filesystem::path(file).filename().string());
}
