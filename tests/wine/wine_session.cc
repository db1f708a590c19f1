#include "tests/wine/wine_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// CTest starts a Windows test in its session, which it starts and stops
// around it (tests/README.md, "Running them"): in the session that it was
// told, or else the first.
std::string howToRunAlone() {
  const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "<Suite.Test>";
  const char *told = getenv("TOLVEX_WINE_SESSION");
  std::string session = told != nullptr ? told : "";
  if (session != "wow64" && session != "win64") session = "win32";
  return "run one test alone, its session with it, by ctest --preset host -R '^" + session + "/" + name + "$'";
}

}  // namespace

const WineSession &wineSession() {
  // Command lines of the differential against the model, each a Wine
  // process: fewer in the 32-bit sessions, whose programs qemu emulates
  // where the kernel runs none, and fewest in wow64, which runs win32's
  // very files.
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
    ADD_FAILURE() << "TOLVEX_WINE_SESSION names no session (win32, wow64 or win64): " << howToRunAlone();
  return chosen;
}

std::vector<std::string> wineEnvironment() {
  std::vector<std::string> env = readLines(wineSession().dir + "/env");
  if (env.empty()) ADD_FAILURE() << "no Wine session in " << wineSession().dir << ": " << howToRunAlone();
  return env;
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

std::string answerText(const HelperRun &run, const char *name) {
  for (const Field &f : run.answer)
    if (f.name == name) return f.value;
  return "";
}

std::vector<std::string> answerTexts(const HelperRun &run, const char *name) {
  std::vector<std::string> values;
  for (const Field &f : run.answer)
    if (f.name == name) values.push_back(f.value);
  return values;
}

long long answerNumber(const HelperRun &run, const char *name) {
  std::string text = answerText(run, name);
  return !text.empty() && text.size() < 19 && text.find_first_not_of("0123456789") == std::string::npos
             ? std::stoll(text)
             : -1;
}

namespace {

// The helper's own errors, written beside its spool.
std::string helperErrors(const std::string &spool) { return readFile(spool + ".err"); }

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
  std::ofstream(base + ABANDONED_FILE) << "";
  if (access((base + RESULT_FILE).c_str(), F_OK) == 0)
    for (const char *kind : ANSWER_FILES) std::filesystem::remove(base + kind);
}

// The session script's helper command: one of the tests' own, in the
// locale given.
std::string startHelper(const std::string &locale) {
  std::string spool = testFileBase(".helper-" + locale);
  std::filesystem::remove_all(spool);
  std::filesystem::remove(spool + ".err");
  const std::string session = std::string(SOURCE_DIR) + "/tests/wine/session";
  // The script waits START_WAIT_SECONDS for the helper, then says why it
  // did not start; the test waits a little longer, to read that.
  ProcessOutcome started = runProcess({session, "helper", wineSession().dir, spool, locale}, {}, spool + "-start", {},
                                      testSecondsLeft(START_WAIT_SECONDS + 10));
  if (started.status != 0) {
    ADD_FAILURE() << "the helper for " << locale << " did not start: " << started.err;
    return "";
  }
  return spool;
}

// Once its requests are done, a helper ends when told to stop, and says so.
void endHelper(const std::string &spool) {
  std::ofstream(spool + "/" + STOP_FILE) << "";
  int wait = testSecondsLeft(START_WAIT_SECONDS);
  EXPECT_NE(firstLineWhenWritten(spool + "/" + STOPPED_FILE, wait), "")
      << "the helper of " << spool << " did not end in " << wait << " s";
  EXPECT_EQ(wineSaid(helperErrors(spool)), "");
}

}  // namespace

namespace {

const testing::TestInfo *boundTest = nullptr;
int boundSeconds = TEST_WAIT_SECONDS;

// The current test's bound: TEST_WAIT_SECONDS until it names its own.
int &testBound() {
  const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
  if (test != boundTest) {
    boundTest = test;
    boundSeconds = TEST_WAIT_SECONDS;
  }
  return boundSeconds;
}

}  // namespace

void boundTestWaits(int seconds) { testBound() = seconds; }

int testSecondsLeft(int wanted) {
  auto spent = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - testStartedAt());
  int left = testBound() - static_cast<int>(spent.count());
  return std::max(0, std::min(wanted, left));
}

StartedRequest::StartedRequest(StartedRequest &&other) noexcept : run(std::move(other.run)), finished(other.finished) {
  other.finished = true;
}

StartedRequest &StartedRequest::operator=(StartedRequest &&other) noexcept {
  if (this != &other) {
    endRequest(this);
    run = std::move(other.run);
    finished = other.finished;
    other.finished = true;
  }
  return *this;
}

StartedRequest::~StartedRequest() { endRequest(this); }

StartedRequest startRequest(const HelperRequest &request, const std::string &spool) {
  // A PID comes round again (where the kernel has 32768 of them, many times
  // in a long run): the token keeps a later process from taking an earlier
  // one's answer.
  static const std::string token = std::to_string(std::random_device()());
  static int requests = 0;
  StartedRequest started;
  HelperRun &run = started.run;
  run.spool = spool.empty() ? wineSession().dir + "/spool" : spool;
  run.name = requestName(std::to_string(getpid()), token, ++requests);
  std::string base = run.spool + "/" + run.name, file;
  // A question's relative path is taken from the test process's working
  // folder too, as the program's is, not from the helper's own.
  addField(&file, REQUEST_FOLDER,
           windowsPath(request.workingFolder.empty() ? std::filesystem::current_path().string() : request.workingFolder));
  if (request.question.empty()) {
    run.shown = "\n[" + (request.wideCommandLine.empty() ? request.commandLine : utf8(request.wideCommandLine)) + "]";
    addField(&file, REQUEST_PROGRAM, windowsProgram(request.program));
    if (request.wideCommandLine.empty()) {
      addField(&file, REQUEST_COMMAND_LINE, request.commandLine);
    } else {
      std::string units;  // UTF-16LE
      for (char16_t unit : request.wideCommandLine) {
        units += static_cast<char>(unit & 0xFF);
        units += static_cast<char>(unit >> 8);
      }
      addField(&file, REQUEST_WIDE_COMMAND_LINE, units);
    }
    if (request.record) {
      run.record = testFileBase("." + run.name + ".record");
      std::filesystem::remove(run.record);
      addField(&file, REQUEST_ENV, "ZARNITE_RECORD=" + windowsPath(run.record));
    }
    for (const std::string &entry : request.env) addField(&file, REQUEST_ENV, entry);
    if (request.closeBox) addField(&file, REQUEST_CLOSE_BOX, *request.closeBox);
    if (request.output) addField(&file, REQUEST_OUTPUT, windowsPath(base + OUTPUT_FILE));
  } else {
    run.shown = "\n[question:";
    for (const std::string &word : request.question) {
      addField(&file, REQUEST_QUESTION, word);
      run.shown += " " + word;
    }
    run.shown += "]";
  }
  std::string partial = base + REQUEST_FILE + PARTIAL_FILE;
  std::ofstream(partial, std::ios::binary) << file;
  std::filesystem::rename(partial, base + REQUEST_FILE);
  started.finished = false;
  if (!request.question.empty()) return started;
  // A program that did not start has a result at once.
  int wait = testSecondsLeft(START_WAIT_SECONDS);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wait);
  while (run.started.empty() && std::chrono::steady_clock::now() < deadline) {
    std::vector<Field> startedFile;
    if (readFields(readFile(base + STARTED_FILE), &startedFile) && !startedFile.empty() &&
        startedFile[0].name == ANSWER_STARTED)
      run.started = startedFile[0].value;
    if (run.started.empty() && access((base + RESULT_FILE).c_str(), R_OK) == 0) break;
    if (run.started.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (run.started.empty()) {
    ADD_FAILURE() << "the helper did not start the program in " << wait << " s" << run.shown << "\n"
                  << readFile(base + RESULT_FILE) << wineSaid(helperErrors(run.spool));
    // A request that the helper has not taken yet never starts; one that it
    // has is given up on, and the helper ends its program.
    std::error_code ignored;
    if (!std::filesystem::remove(base + REQUEST_FILE, ignored)) abandonRequest(base);
    started.finished = true;
  }
  return started;
}

bool requestEnds(const StartedRequest &request, int seconds) {
  // The helper writes the result whole, under its name once it is complete.
  return !firstLineWhenWritten(request.run.spool + "/" + request.run.name + RESULT_FILE, seconds).empty();
}

HelperRun finishRequest(StartedRequest *request) {
  HelperRun &run = request->run;
  if (request->finished) return run;
  request->finished = true;
  std::string base = run.spool + "/" + run.name;
  int wait = testSecondsLeft(REQUEST_WAIT_SECONDS);
  if (!requestEnds(*request, wait)) {
    ADD_FAILURE() << "no result from the helper in " << wait << " s"
                  << (wait < REQUEST_WAIT_SECONDS ? ", the test's waits having reached their bound of " +
                                                        std::to_string(testBound()) + " s"
                                                  : ", though it ends a program after " +
                                                        std::to_string(HELPER_RUN_SECONDS) + " s")
                  << run.shown << wineSaid(helperErrors(run.spool));
    abandonRequest(base);
    return run;
  }
  std::string result = readFile(base + RESULT_FILE);
  if (!readFields(result, &run.answer)) ADD_FAILURE() << "the helper's answer is cut short: " << result.substr(0, 300);
  run.status = answerNumber(run, ANSWER_STATUS);
  run.boxShown = !answerTexts(run, BOX_CAPTION).empty();
  run.box = {answerText(run, BOX_CAPTION), answerTexts(run, BOX_TEXT)};
  run.stopped = answerText(run, ANSWER_STOPPED);
  run.output = readFile(base + OUTPUT_FILE);
  if (!run.record.empty()) run.records = readLines(run.record);
  for (const Field &f : run.answer) run.shown += "\n" + f.name + ": " + f.value.substr(0, 2000);
  if (!run.output.empty()) run.shown += "\noutput: " + run.output.substr(0, 2000);
  for (const std::string &line : run.records) run.shown += "\n" + line.substr(0, 300);
  // Read whole: a session's spool would otherwise gather thousands of files,
  // which the helper lists at every look for requests.
  for (const char *kind : ANSWER_FILES) std::filesystem::remove(base + kind);
  EXPECT_NE(run.status, -1) << "the helper gave no status" << run.shown << wineSaid(helperErrors(run.spool));
  return run;
}

HelperRun endRequest(StartedRequest *request) {
  if (request->finished) return request->run;
  if (!request->run.started.empty()) ask({QUESTION_END, request->run.name}, request->run.spool);
  return finishRequest(request);
}

HelperRequest wideRequest(const std::u16string &commandLine) {
  HelperRequest request;
  request.wideCommandLine = commandLine;
  return request;
}

HelperRun ask(const std::vector<std::string> &words, const std::string &spool) {
  HelperRequest request;
  request.question = words;
  StartedRequest asked = startRequest(request, spool);
  return finishRequest(&asked);
}

HelperRun runRequest(const HelperRequest &request) {
  StartedRequest started = startRequest(request);
  return finishRequest(&started);
}

std::string localeOfCodePage(unsigned codePage) {
  return codePage == 932 ? "ja_JP.UTF-8" : codePage == 65001 ? "hi_IN.UTF-8" : "";
}

std::vector<HelperRun> runRequests(const std::vector<HelperRequest> &requests, const std::string &locale) {
  std::string spool;
  if (!locale.empty()) {
    spool = startHelper(locale);
    if (spool.empty()) return std::vector<HelperRun>(requests.size());
  }
  // Several programs at a time: starting one under Wine is mostly waiting.
  // The whole batch lies within the test's bound, and leaves room to stop a
  // locale's helper, so that a batch that hangs fails with what was seen,
  // and leaves nothing running.
  std::vector<StartedRequest> started(requests.size());
  std::vector<HelperRun> runs(requests.size());
  std::vector<size_t> underWay;
  int seconds = testSecondsLeft(testBound()) - (spool.empty() ? 0 : START_WAIT_SECONDS);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool starting = true;  // false once a program did not start: the helper may start nothing more
  size_t next = 0;
  while (next < requests.size() || !underWay.empty()) {
    if (!starting || std::chrono::steady_clock::now() > deadline) {
      std::string left;
      for (size_t i : underWay) {
        left += started[i].run.shown.substr(0, 200) + "\n";
        runs[i] = endRequest(&started[i]);
      }
      ADD_FAILURE() << (starting ? "the batch was not done in " + std::to_string(seconds) + " s, within the test's bound"
                                 : std::string("a program did not start"))
                    << ": " << next - underWay.size() << " of " << requests.size()
                    << " requests finished, and these were ended:" << left;
      break;
    }
    while (starting && next < requests.size() && underWay.size() < 8) {
      started[next] = startRequest(requests[next], spool);
      starting = !started[next].finished;  // finished at its start: it did not start
      if (!starting) runs[next] = started[next].run;
      underWay.push_back(next++);
    }
    for (size_t i = 0; i < underWay.size();) {
      StartedRequest &request = started[underWay[i]];
      if (request.finished || requestEnds(request, 0)) {
        if (!request.finished) runs[underWay[i]] = finishRequest(&request);
        underWay.erase(underWay.begin() + static_cast<long>(i));
      } else {
        i++;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!spool.empty()) endHelper(spool);
  return runs;
}

void freshFolderWith(const std::string &dir, const std::vector<std::string> &files) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const std::string &file : files) std::filesystem::copy_file(file, dir + "/" + std::filesystem::path(file).filename().string());
}
