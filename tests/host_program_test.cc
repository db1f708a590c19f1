// The host program as a user runs it: argv in, the stand-in library's record
// file, stdout, stderr and the exit status out. argv reaches the dialog as a
// Windows command line would carry the same words, and the dry run prints
// its whole text for each mode and write-protect code.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/command_cases.h"
#include "tests/expected_usage.h"
#include "tests/process.h"
#include "tests/row_name.h"
#include "tests/zarnite_record.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
  std::vector<std::string> records;
};

// Runs tolvex with args against the stand-in library; env entries are added
// to this process's environment, less any ZARNITE_ variable of its own.
Outcome runTolvex(const std::vector<std::string> &args, std::vector<std::string> env = {},
                  bool record = true) {
  std::string base = testFileBase(), recordPath = base + ".record";
  (void)remove(recordPath.c_str());
  if (record) env.push_back("ZARNITE_RECORD=" + recordPath);
  std::vector<std::string> argv = {TOLVEX_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOutcome o = runProcess(argv, env, base, {"ZARNITE_"});
  return {o.status, o.out, o.err, readLines(recordPath)};
}

TEST(HostProgram, TypicalRunHandsTheRequestToTheLibrary) {
  Outcome o = runTolvex({"-p", "-l", "2", "-c", "14.7456", "app.hex"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(requiredParts(o.records), (std::vector<std::string>{INIT_RECORD, TYPICAL_DIALOG_RECORD, RELEASE_RECORD}));
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST(HostProgram, NoArgumentsGiveTheDefaults) {
  Outcome o = runTolvex({});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(requiredPart(o.records[1]), DEFAULT_DIALOG_RECORD);
}

TEST(HostProgram, FailedInitEndsWithOneAndNoDialog) {
  Outcome o = runTolvex({"-p", "app.hex"}, {"ZARNITE_INIT_RESULT=0"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(requiredParts(o.records), std::vector<std::string>{INIT_RECORD});
  EXPECT_EQ(o.err, "");
}

TEST(HostProgram, DialogResultIsIgnored) {
  Outcome o = runTolvex({"-v", "app.hex"}, {"ZARNITE_DIALOG_RESULT=7"});
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(requiredPart(o.records[2]), RELEASE_RECORD);
}

// Every case of tests/cases/command_lines.txt that the host program's
// arguments can give: the words that a user types, which it joins into
// that very tail.
class AsTheHostProgram : public testing::TestWithParam<CommandCase> {};

TEST_P(AsTheHostProgram, MeetsItsRow) {
  const CommandCase &c = GetParam();
  SCOPED_TRACE(caseWhere(c));
  if (!c.hostArguments) {
    ADD_FAILURE() << "no arguments";
    return;
  }
  Outcome o = runTolvex(*c.hostArguments);
  EXPECT_EQ(o.out, "");
  if (c.outcome == USAGE_BOX) {
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, std::string(EXPECTED_USAGE_CAPTION) + "\n" + EXPECTED_USAGE_TEXT + "\n");
    EXPECT_EQ(o.records, std::vector<std::string>{});
    return;
  }
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(requiredParts(o.records),
            (std::vector<std::string>{INIT_RECORD, dialogRecordOf(c.dialog), RELEASE_RECORD}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AsTheHostProgram, testing::ValuesIn(casesAt(AT_HOST)), RowName());

// What the table cannot say: an argument with a double quote is copied as
// it stands, its quoting the caller's; the bytes from 1 to 32 that begin
// the tail are skipped, as Windows' start-up skips them after the name.
TEST(HostProgram, TakesArgumentsAsWindowsWouldCarryThem) {
  const struct {
    std::vector<std::string> args;
    const char *hexFile;
  } cases[] = {
      {{"\"a b\" c"}, "a b"},
      {{"\n-p", "f"}, "f"},
      {{"\x1f!", "f"}, "!"},
  };
  for (const auto &c : cases) {
    Outcome o = runTolvex(c.args);
    EXPECT_EQ(o.status, 0) << c.args[0];
    ASSERT_EQ(o.records.size(), 3u) << c.args[0];
    EXPECT_EQ(recordText(o.records[1], "hexFile"), c.hexFile) << c.args[0];
  }
}

TEST(HostProgram, TooManyWordsAreRefused) {
  std::vector<std::string> args(101, "w");
  Outcome o = runTolvex(args);
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.records.empty());
  EXPECT_NE(o.err.find(EXPECTED_USAGE_CAPTION), std::string::npos);
  args.pop_back();
  EXPECT_EQ(runTolvex(args).status, 0);
}

TEST(HostProgram, ATailLongerThanWindowsAllowsIsRefused) {
  EXPECT_EQ(runTolvex({std::string(32767, 'a')}).status, 0);
  Outcome o = runTolvex({std::string(32768, 'a')});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.records.empty());
  EXPECT_EQ(o.err, std::string(EXPECTED_USAGE_CAPTION) + "\n" + EXPECTED_USAGE_TEXT + "\n");
  EXPECT_EQ(runTolvex({std::string(32766, 'a'), ""}).status, 1);  // quotes and blank count
}

// Without a record, the stand-in shows what the dialog received: the text
// that a user reads in the dry-run box, written out here line by line.
// The file of each case but one does not exist.
const char *const NO_FILE_OPENS = "no file opens (none yet, or not there)";

std::string summary(const char *operation, const char *file, const char *port, const char *clock,
                    const char *readProtect, const char *writeProtect, const char *interaction,
                    const char *mayChange, const char *byThatName = NO_FILE_OPENS) {
  return std::string("zarnite stand-in: programming dialog\n") + "  operation\t" + operation + "\n" +
         "  hex file name\t" + file + "\n" + "  by that name\t" + byThatName + "\n" + "  parallel port\t" +
         port + "\n" + "  target clock\t" + clock +
         "\n" + "  read protect\t" + readProtect + "\n" + "  write protect\t" + writeProtect + "\n" +
         "  interaction\t" + interaction + "\n" + "  may change\t" + mayChange + "\n" + "  fixed values\t1 1\n";
}

struct SummaryCase {
  const char *name;
  std::vector<std::string> args;
  std::string text;
};

void PrintTo(const SummaryCase &c, std::ostream *out) {
  for (const std::string &arg : c.args) *out << arg << ' ';
}

class DryRunSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(DryRunSummary, TellsWhatTheDialogReceived) {
  Outcome o = runTolvex(GetParam().args, {}, false);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, GetParam().text);
}

const char *const BY_ITSELF = "none: given or default values", *const BY_THE_USER = "the user works the dialog";

const SummaryCase summaryCases[] = {
    {"no_options", {}, summary("program and verify (mode 1)", "(none)", "(not given: 0)", "(not given: 0.0)", "no",
                 "code 0: no area", BY_THE_USER, "1 1 1 1", "(no file)")},
    {"typical", {"-p", "-l", "2", "-c", "14.7456", "app.hex"},
     summary("program and verify (mode 1)", "app.hex", "LPT2", "14.7456 MHz", "no", "code 0: no area", BY_ITSELF,
             "1 1 1 1")},
    {"verify", {"-v", "-l4", "-c", "3", "my file.hex"},
     summary("verify (mode 3)", "my file.hex", "LPT4", "3 MHz", "no", "code 0: no area", BY_ITSELF, "1 1 1 1")},
    {"read", {"-r", "-l", "1", "-c", "24", "out.hex"},
     summary("read (mode 4)", "out.hex", "LPT1", "24 MHz", "no", "code 0: no area", BY_ITSELF, "1 1 1 1")},
    {"user_may_change_protected", {"-s", "-R", "-W", "11", "app.hex"},
     summary("program and verify (mode 1)", "app.hex", "(not given: 0)", "(not given: 0.0)",
             "yes, the whole memory", "code 11: the upper 2048 bytes, and the boot block", BY_THE_USER,
             "0 0 0 0")},
};

INSTANTIATE_TEST_SUITE_P(Modes, DryRunSummary, testing::ValuesIn(summaryCases), RowName());

// The library opens the file by the name it received, as an 8-bit library
// does, and says so in the summary and the record.
TEST(DryRunSummary, SaysWhetherTheFileOpensByThatName) {
  std::string file = testFileBase(".hex");
  std::ofstream(file, std::ios::binary) << std::string(1234, ':');
  // "--", since a Unix path begins like a Windows option.
  Outcome o = runTolvex({"-p", "--", file}, {}, false);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, summary("program and verify (mode 1)", file.c_str(), "(not given: 0)", "(not given: 0.0)", "no",
                           "code 0: no area", BY_ITSELF, "1 1 1 1", "the file opens: 1234 bytes"));
  o = runTolvex({"-p", "--", file});
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(recordFlag(o.records[1], "hexFileOpened"), true);
  EXPECT_EQ(recordValue(o.records[1], "hexFileSize"), "1234");
  o = runTolvex({"-p", "--", file + ".new"});
  ASSERT_EQ(o.records.size(), 3u);
  EXPECT_EQ(recordFlag(o.records[1], "hexFileOpened"), false);
  EXPECT_EQ(recordValue(o.records[1], "hexFileSize"), "");
}

// Each write-protect code as the usage text explains it: 1 to 6 the upper
// 512 to 16384 bytes, 7 all of the memory, 8 added for the boot block.
TEST(DryRunSummary, NamesEveryWriteProtectCode) {
  const char *const areas[16] = {
      "code 0: no area",
      "code 1: the upper 512 bytes",
      "code 2: the upper 1024 bytes",
      "code 3: the upper 2048 bytes",
      "code 4: the upper 4096 bytes",
      "code 5: the upper 8192 bytes",
      "code 6: the upper 16384 bytes",
      "code 7: all of the memory",
      "code 8: no area, and the boot block",
      "code 9: the upper 512 bytes, and the boot block",
      "code 10: the upper 1024 bytes, and the boot block",
      "code 11: the upper 2048 bytes, and the boot block",
      "code 12: the upper 4096 bytes, and the boot block",
      "code 13: the upper 8192 bytes, and the boot block",
      "code 14: the upper 16384 bytes, and the boot block",
      "code 15: all of the memory, and the boot block",
  };
  for (int code = 0; code < 16; code++) {
    Outcome o = runTolvex({"-p", "-W", std::to_string(code), "x.hex"}, {}, false);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, summary("program and verify (mode 1)", "x.hex", "(not given: 0)", "(not given: 0.0)", "no",
                             areas[code], BY_ITSELF, "1 1 1 1"))
        << "code " << code;
  }
}

}  // namespace
