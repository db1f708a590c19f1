// Where the tail begins: the program name cut off by Windows' own rule, on
// 8-bit and on UTF-16 command lines alike (a quoted name to the next quote,
// any other to the first character of 32 or below, then every character
// from 1 to 32), reading nothing past the line's end.
#include "args/program_name.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The same rule on UTF-16 text, each byte taken as the code unit of that value.
std::u16string widened(const std::string &bytes) {
  std::u16string text;
  for (char b : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(b));
  return text;
}

TEST_P(ProgramName, LeavesTheSameTailOfUtf16Text) {
  std::u16string line = widened(fromNotation(GetParam().commandLine));
  char16_t *tail = skipProgramName(&line[0]);
  EXPECT_TRUE(std::u16string(tail) == widened(fromNotation(GetParam().tail)));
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
    // The first byte above 32, '!', is text, in the name and in the tail.
    {"tol!vex.exe␣-p", "-p"},
    {"tolvex.exe␣!x.hex", "!x.hex"},
    {"tolvex.exe!␣␣!", "!"},
    {"", ""},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ProgramName, testing::ValuesIn(programNameCases));

// The command line ends at its NUL, whatever the buffer holds after it.
TEST(ProgramName, ReadsNothingPastTheEndOfTheCommandLine) {
  for (const char *line : {"\"unclosed name", "tolvex.exe", "tolvex.exe  ", "\"tolvex.exe\"", ""}) {
    std::string buffer = std::string(line) + '\0' + "\"\x01 -p after\"";
    EXPECT_EQ(skipProgramName(&buffer[0]), &buffer[strlen(line)]) << line;
    std::u16string wide;
    for (char c : buffer) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    EXPECT_EQ(skipProgramName(&wide[0]), &wide[strlen(line)]) << line;
  }
}

// Characters beyond 8 bits: none is a blank or a quote, whatever its low byte.
TEST(ProgramNameUtf16, CharactersBeyondEightBitsAreText) {
  const struct {
    std::u16string commandLine, tail;
  } cases[] = {
      {u"C:\\\u0141ukasz\\tolvex.exe -p x.hex", u"-p x.hex"},
      {u"tol\u0120vex.exe -p", u"-p"},          // low byte 0x20
      {u"\u0122tol vex.exe -p", u"vex.exe -p"},  // low byte '"'
      {u"\"C:\\\u0141\\tolvex.exe\" -p", u"-p"},
      {u"tolvex.exe \u3000-p", u"\u3000-p"},    // the ideographic space is text
      {u"tolvex.exe \uFF0Dr out.hex", u"\uFF0Dr out.hex"},
  };
  for (const auto &c : cases) {
    std::u16string line = c.commandLine;
    EXPECT_TRUE(std::u16string(skipProgramName(&line[0])) == c.tail);
  }
}

}  // namespace
