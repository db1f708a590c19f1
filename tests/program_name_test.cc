#include "args/program_name.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/notation.h"

namespace {

struct ProgramNameCase {
  const char *commandLine;  // in the tests' notation
  const char *tail;
};

void PrintTo(const ProgramNameCase &c, std::ostream *out) { *out << c.commandLine; }

class ProgramName : public testing::TestWithParam<ProgramNameCase> {};

TEST_P(ProgramName, LeavesTheTailThatWindowsHandsToWinMain) {
  std::string line = fromNotation(GetParam().commandLine);
  char *tail = skipProgramName(&line[0]);
  EXPECT_EQ(std::string(tail), fromNotation(GetParam().tail));
  EXPECT_EQ(line, fromNotation(GetParam().commandLine)) << "the command line was changed";
}

const ProgramNameCase programNameCases[] = {
    {"tolvex.exe␣-p␣x.hex", "-p␣x.hex"},
    {"tolvex.exe", ""},
    {"tolvex.exe␣⇥␣", ""},
    {"tolvex.exe⇥-v", "-v"},
    {"QC:\\odd␣dir\\tolvex.exeQ␣␣-p", "-p"},
    // The text right after a closing quote is the tail, not the name's.
    {"QC:\\odd␣dir\\tolvex.exeQ-p␣x", "-p␣x"},
    {"Qtolvex.exeQQa␣bQ", "Qa␣bQ"},
    // A quote inside an unquoted name pairs with nothing.
    {"tol\"vex.exe␣-p␣\"x␣y\"", "-p␣\"x␣y\""},
    {"Qunclosed␣name␣-p", ""},
    {"QQ␣-p", "-p"},
    // Bytes 1 to 32 after the name are skipped; bytes from 0x80 are text.
    {"tolvex.exe\x01\x1f\n␣-p", "-p"},
    {"tolvex.exe␣\xdc" "bung.hex", "\xdc" "bung.hex"},
    {"C:\\\xdc" "bung\\tolvex.exe␣-p␣app.hex", "-p␣app.hex"},
    {"tolvex.exe␣\xff␣-p", "\xff␣-p"},
    {"", ""},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ProgramName, testing::ValuesIn(programNameCases));

}  // namespace
