/*
 * Runs child programs with their output captured in files, and gives a test a folder for such
 * files. runProcess hands the pid from startProcess straight to finishProcess, and both build the
 * ".out" and ".err" names from the same outputBase. The listener and testFileBase both take the
 * folder from testFolderOf, so what is cleared or kept is the folder the test was given. The
 * listener also sets testStarted, which testStartedAt returns.
 */
#include "tests/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Returns the child's pid, or -1 when it could not be started. The drop prefixes filter only the
// inherited variables; the entries of env are appended afterwards and always reach the child. argv
// needs at least the program's name, which is looked up along PATH when it has no slash.
pid_t startProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                   const std::string &outputBase, const std::vector<std::string> &drop) {
  std::vector<std::string> environment;
  for (char **e = environ; *e; e++) {
    bool dropped = false;
    for (const std::string &prefix : drop) dropped = dropped || strncmp(*e, prefix.c_str(), prefix.size()) == 0;
    // A variable that env sets is env's alone: a program reads the first.
    for (const std::string &entry : env)
      dropped = dropped || strncmp(*e, entry.c_str(), entry.find('=') + 1) == 0;
    // The comparison with env runs through the '=': "PATH=/x" compares five characters, so an
    // inherited PATHEXT stays.
    if (!dropped) environment.push_back(*e);
  }
  environment.insert(environment.end(), env.begin(), env.end());

  // These arrays only borrow the text of argv and environment, so environment must be complete
  // first: growing it later could move the strings. Both lists end with a null pointer, as exec
  // expects.
  std::vector<char *> args, envp;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  for (std::string &e : environment) envp.push_back(&e[0]);
  envp.push_back(nullptr);

  std::string outPath = outputBase + ".out", errPath = outputBase + ".err";
  // The redirections happen in the child, so the test's own descriptors stay as they are. Reading
  // stdin gives end of file at once instead of waiting for a terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A pid of -1 skips the wait and leaves status -1; the output files are read in either case.
ProcessOutcome finishProcess(pid_t pid, const std::string &outputBase, int timeoutSeconds) {
  ProcessOutcome outcome = {-1, "", ""};
  if (pid > 0) {
    int status = 0;
    time_t deadline = time(nullptr) + timeoutSeconds;
    pid_t done;
    // WNOHANG makes waitpid return 0 while the child runs, so this polls every 20 ms. time()
    // counts whole seconds, so the limit can fall up to a second early.
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && time(nullptr) < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
      // SIGKILL cannot be caught, so the blocking wait ends and reaps the child. Its status then
      // becomes 128 + 9 = 137.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "still running after " << timeoutSeconds << " s; killed";
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  outcome.out = readFile(outputBase + ".out");
  outcome.err = readFile(outputBase + ".err");
  return outcome;
}

}  // namespace

ProcessOutcome runProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                          const std::string &outputBase, const std::vector<std::string> &drop, int timeoutSeconds) {
  return finishProcess(startProcess(argv, env, outputBase, drop), outputBase, timeoutSeconds);
}

// A file that cannot be opened gives "", just as an empty one does.
std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// "a\n\nb\n" gives "a", "" and "b": the last newline adds no empty line.
std::vector<std::string> readLines(const std::string &path) {
  std::vector<std::string> lines;
  std::istringstream text(readFile(path));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The newline shows that the line is complete, so a half-written one is never returned. The
// deadline is checked after reading, so the file is read at least once even with a timeout of 0.
std::string firstLineWhenWritten(const std::string &path, int timeoutSeconds) {
  for (time_t deadline = time(nullptr) + timeoutSeconds;; std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    std::string text = readFile(path);
    size_t end = text.find('\n');
    if (end != std::string::npos) return text.substr(0, end);
    if (time(nullptr) >= deadline) return "";
  }
}

namespace {

// A test's own folder under the test temporary directory, named by the
// program, the Wine session (one program runs the same test in each session,
// at the same time) and the test.
std::string testFolderOf(const testing::TestInfo &test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  // Parameterized tests have '/' in their names: "Words/ScanTest.ResultsAndOptionIndex/0" becomes
  // the single folder name "Words_ScanTest.ResultsAndOptionIndex_0".
  for (char &c : name)
    if (c == '/') c = '_';
  const char *session = getenv("TOLVEX_WINE_SESSION");
  std::string program = program_invocation_short_name + (session != nullptr ? "_" + std::string(session) : "");
  return testing::TempDir() + "tolvex_" + program + "_" + name;
}

std::chrono::steady_clock::time_point testStarted = std::chrono::steady_clock::now();

// Each test starts with no folder of its own (an earlier failed run may have
// kept one); a test that passes leaves none, and one that fails keeps its
// files for a look, saying where.
struct TestFolders : testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo &test) override {
    testStarted = std::chrono::steady_clock::now();
    // With an error_code, remove_all reports trouble there instead of throwing out of the
    // listener.
    std::error_code ignored;
    std::filesystem::remove_all(testFolderOf(test), ignored);
  }
  void OnTestEnd(const testing::TestInfo &test) override {
    std::string folder = testFolderOf(test);
    std::error_code ignored;
    if (!std::filesystem::exists(folder, ignored)) return;
    if (test.result()->Failed()) {
      printf("%s.%s failed: its files are kept in %s\n", test.test_suite_name(), test.name(), folder.c_str());
      (void)fflush(stdout);
    } else {
      std::filesystem::remove_all(folder, ignored);
    }
  }
};

// GoogleTest owns the listener; every program that names test files has it.
const bool testFoldersListened = (testing::UnitTest::GetInstance()->listeners().Append(new TestFolders), true);

}  // namespace

std::chrono::steady_clock::time_point testStartedAt() { return testStarted; }

// Needs a running test, since current_test_info is null outside one. The folder is made on first
// use, and calls with different tags share it: "a" gives "testa".
std::string testFileBase(const std::string &tag) {
  std::string folder = testFolderOf(*testing::UnitTest::GetInstance()->current_test_info());
  std::filesystem::create_directories(folder);
  return folder + "/test" + tag;
}
