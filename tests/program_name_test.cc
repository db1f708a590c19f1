// Where the tail begins: the program name cut off by Windows' own rule, on
// 8-bit and on UTF-16 command lines alike (a quoted name to the next quote,
// any other to the first character of 32 or below, then every character
// from 1 to 32), reading nothing past the line's end.
#include "args/program_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/notation.h"
#include "tests/row_name.h"

namespace {

struct ProgramNameCase {
  const char *name;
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
    {"plain_name", "tolvex.exe␣-p␣x.hex", "-p␣x.hex"},
    {"name_alone", "tolvex.exe", ""},
    {"blanks_after_name", "tolvex.exe␣⇥␣", ""},
    {"tab_after_name", "tolvex.exe⇥-v", "-v"},
    {"quoted_name", "QC:\\odd␣dir\\tolvex.exeQ␣␣-p", "-p"},
    // The text right after a closing quote is the tail, not the name's.
    {"quote_then_tail", "QC:\\odd␣dir\\tolvex.exeQ-p␣x", "-p␣x"},
    {"quoted_then_quoted_tail", "Qtolvex.exeQQa␣bQ", "Qa␣bQ"},
    // A quote inside an unquoted name pairs with nothing.
    {"quote_inside_name", "tol\"vex.exe␣-p␣\"x␣y\"", "-p␣\"x␣y\""},
    {"unclosed_name", "Qunclosed␣name␣-p", ""},
    {"empty_quoted_name", "QQ␣-p", "-p"},
    // Bytes 1 to 32 after the name are skipped; bytes from 0x80 are text.
    {"control_bytes_after_name", "tolvex.exe\x01\x1f\n␣-p", "-p"},
    {"high_byte_tail", "tolvex.exe␣\xdc" "bung.hex", "\xdc" "bung.hex"},
    {"high_byte_name", "C:\\\xdc" "bung\\tolvex.exe␣-p␣app.hex", "-p␣app.hex"},
    {"high_byte_word_first", "tolvex.exe␣\xff␣-p", "\xff␣-p"},
    // The first byte above 32, '!', is text, in the name and in the tail.
    {"bang_in_name", "tol!vex.exe␣-p", "-p"},
    {"bang_first_in_tail", "tolvex.exe␣!x.hex", "!x.hex"},
    {"bang_after_name", "tolvex.exe!␣␣!", "!"},
    {"empty_line", "", ""},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ProgramName, testing::ValuesIn(programNameCases), RowName());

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
