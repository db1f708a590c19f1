// Starting programs from the tests: argv, extra environment, captured output.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ProcessOutcome {
  int status;  // exit status, 128 + signal, or -1 when it could not start
  std::string out, err;
};

// Runs a program to its end with this process's environment, its variables
// named in env ("NAME=value") replaced by env's, without variables named by
// a prefix in drop. Its stdout and stderr go to files under outputBase
// (".out", ".err") and are read back; one still running after
// timeoutSeconds is killed, and the test fails.
ProcessOutcome runProcess(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                          const std::string &outputBase, const std::vector<std::string> &drop = {},
                          int timeoutSeconds = 60);

std::string readFile(const std::string &path);
std::vector<std::string> readLines(const std::string &path);

// The first line of path once another process has written one, waiting up
// to timeoutSeconds; "" when none came.
std::string firstLineWhenWritten(const std::string &path, int timeoutSeconds);

// When the current test started (steady clock).
std::chrono::steady_clock::time_point testStartedAt();

// A file name for the current test, in a folder of its own under the test
// temporary directory (TEST_TMPDIR): removed when the test passes, kept and
// named when it fails.
std::string testFileBase(const std::string &tag = "");
