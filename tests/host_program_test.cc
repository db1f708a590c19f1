// The host program as a user runs it: argv in, the stand-in library's record
// file, stdout, stderr and the exit status out.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/usage_message.h"

extern char **environ;

namespace {

struct Outcome {
  int status;
  std::string out, err;
  std::vector<std::string> records;
};

std::string readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs tolvex with args; env entries are added to this process's environment.
Outcome runTolvex(const std::vector<std::string> &args, std::vector<std::string> env = {},
                  bool record = true) {
  std::string dir = testing::TempDir();
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char &c : name)
    if (c == '/') c = '_';
  std::string base = dir + "tolvex_" + name;
  std::string recordPath = base + ".record", outPath = base + ".out", errPath = base + ".err";
  remove(recordPath.c_str());

  std::vector<std::string> environment;
  for (char **e = environ; *e; e++)
    if (strncmp(*e, "ZARNITE_", 8) != 0) environment.push_back(*e);
  if (record) environment.push_back("ZARNITE_RECORD=" + recordPath);
  environment.insert(environment.end(), env.begin(), env.end());

  std::vector<char *> argv = {const_cast<char *>(TOLVEX_PATH)};
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char *> envp;
  for (std::string &e : environment) envp.push_back(&e[0]);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  Outcome outcome = {-1, "", "", {}};
  if (posix_spawn(&pid, TOLVEX_PATH, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = readFile(outPath);
  outcome.err = readFile(errPath);
  std::istringstream lines(readFile(recordPath));
  for (std::string line; std::getline(lines, line);) outcome.records.push_back(line);
  return outcome;
}

const std::string INIT = R"({"call":"zarniteInit"})";
const std::string RELEASE = R"({"call":"zarniteRelease"})";

std::string dialogLine(const std::string &fields) {
  return R"({"call":"zarniteProgramDialog",)" + fields;
}

// The record's required keys, up to the extras the stand-in may add.
std::string requiredPart(const std::string &line) {
  return line.substr(0, line.find(R"(,"clockValue")"));
}

TEST(HostProgram, TypicalRunHandsTheRequestToTheLibrary) {
  Outcome o = runTolvex({"-p", "-l", "2", "-c", "14.7456", "app.hex"});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(o.records[0], INIT);
  EXPECT_EQ(requiredPart(o.records[1]),
            dialogLine(R"("mode":1,"lockBits":0,"hexFile":"app.hex","lptPort":2,)"
                       R"("clockMHz":"0x416bedfa","noInteraction":1,"allowChange1":1,)"
                       R"("allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,)"
                       R"("fixedArg12":1)"));
  EXPECT_EQ(o.records[2], RELEASE);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST(HostProgram, NoArgumentsGiveTheDefaults) {
  Outcome o = runTolvex({});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(requiredPart(o.records[1]),
            dialogLine(R"("mode":1,"lockBits":0,"hexFile":null,"lptPort":0,)"
                       R"("clockMHz":"0x00000000","noInteraction":0,"allowChange1":1,)"
                       R"("allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,)"
                       R"("fixedArg12":1)"));
}

TEST(HostProgram, RefusedCommandLineShowsUsageOnStderrAndCallsNothing) {
  for (const std::vector<std::string> &args :
       std::vector<std::vector<std::string>>{{"-h"}, {"-p", "-x", "app.hex"}, {"-l"}, {"/"}}) {
    Outcome o = runTolvex(args);
    EXPECT_EQ(o.status, 1) << args[0];
    EXPECT_EQ(o.err, std::string(USAGE_CAPTION) + "\n" + USAGE_TEXT + "\n") << args[0];
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.records.empty());
  }
}

TEST(HostProgram, FailedInitEndsWithOneAndNoDialog) {
  Outcome o = runTolvex({"-p", "app.hex"}, {"ZARNITE_INIT_RESULT=0"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.records, std::vector<std::string>{INIT});
  EXPECT_EQ(o.err, "");
}

TEST(HostProgram, DialogResultIsIgnored) {
  Outcome o = runTolvex({"-v", "app.hex"}, {"ZARNITE_DIALOG_RESULT=7"});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(o.records[2], RELEASE);
}

struct ArgvCase {
  std::vector<std::string> args;
  const char *hexFileJson;
};

void PrintTo(const ArgvCase &c, std::ostream *out) {
  for (const std::string &a : c.args) *out << '[' << a << ']';
}

class HostArgv : public testing::TestWithParam<ArgvCase> {};

// argv travels as a Windows command line would carry the same words.
TEST_P(HostArgv, BecomesTheCommandTail) {
  Outcome o = runTolvex(GetParam().args);
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.records.size(), 3u);
  std::string line = o.records[1];
  size_t start = line.find(R"("hexFile":)") + 10;
  EXPECT_EQ(line.substr(start, line.find(R"(,"lptPort")") - start), GetParam().hexFileJson);
}

const ArgvCase argvCases[] = {
    {{"-p", "my file.hex"}, R"("my file.hex")"},
    {{"-p", "tab\there"}, R"("tab\u0009here")"},
    {{"-p", ""}, R"("")"},
    {{"-p", "", "x"}, R"("")"},
    {{"\"a b\" c"}, R"("a b")"},          // a quote hands over the quoting
    {{"x\"y"}, R"("x\"y")"},
    {{"back\\slash"}, R"("back\\slash")"},
    {{"-p", "\x01\x7f\xe9\xff"}, R"("\u0001\u007f\u00e9\u00ff")"},
    {{"\n-p", "f"}, R"("f")"},            // Windows skips bytes up to 32 first
    {{"-p"}, "null"},
    {{"--", "-p"}, R"("-p")"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, HostArgv, testing::ValuesIn(argvCases));

TEST(HostProgram, TooManyWordsAreRefused) {
  std::vector<std::string> args(101, "w");
  Outcome o = runTolvex(args);
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.records.empty());
  EXPECT_NE(o.err.find(USAGE_CAPTION), std::string::npos);
  args.pop_back();
  EXPECT_EQ(runTolvex(args).status, 0);
}

TEST(HostProgram, ATailLongerThanWindowsAllowsIsRefused) {
  EXPECT_EQ(runTolvex({std::string(32767, 'a')}).status, 0);
  Outcome o = runTolvex({std::string(32768, 'a')});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.records.empty());
  EXPECT_EQ(runTolvex({std::string(32766, 'a'), ""}).status, 1);  // quotes and blank count
}

TEST(HostProgram, WithoutARecordTheDialogShowsWhatItReceived) {
  Outcome o = runTolvex({"-p", "-l", "2", "-c", "14.7456", "-R", "-W", "11", "app.hex"}, {}, false);
  EXPECT_EQ(o.status, 0);
  for (const char *part : {"program and verify (mode 1)", "app.hex", "LPT2", "14.7456 MHz",
                           "the upper 2048 bytes, and the boot block", "read protect   yes"})
    EXPECT_NE(o.out.find(part), std::string::npos) << part << "\n" << o.out;
}

}  // namespace
