// The command-line cases of tests/cases/command_lines.txt, as its head
// describes them, read once, and what each level of the tests needs to
// run one: the tail's bytes, its UTF-16 command line, the host program's
// arguments, what must happen.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The levels that run the cases, by the names the table's "not" column uses.
enum CaseLevel { AT_LAUNCHER_MAIN, AT_UNICODE_MAIN, AT_HOST, AT_WINDOWS, LEVEL_COUNT };

enum CaseOutcome { DIALOG, USAGE_BOX, UNSPELLED_BOX, OPTION_UNSPELLED_BOX };

// The dialog's values, as the row writes them, defaults for the rest.
struct CaseDialog {
  int mode = 1;
  std::uint32_t lockBits = 0;
  std::optional<std::string> hexFile;  // the code page's bytes; none: no hex file
  int lptPort = 0;
  std::string clockMHz = "0";          // the decimal as written
  int noInteraction = 0;
  int allowChange = 1;
};

struct CommandCase {
  std::string name, section;
  int line = 0;                         // in the table, for messages
  unsigned codePage = 1252;
  bool wholeLine = false;               // the program's name is part of the command line
  std::u16string commandLine;           // whole, as Windows keeps it
  std::optional<std::string> bytes;     // as written, tail or whole line, in the code page's bytes
  bool startedWide = false;             // the Windows program is started from commandLine in UTF-16
  std::optional<std::vector<std::string>> hostArguments;
  CaseOutcome outcome = DIALOG;
  CaseDialog dialog;
  std::string unspelled;                // the word that the box names, in UTF-8
  bool runsAt[LEVEL_COUNT] = {};
};

struct CaseTable {
  std::vector<CommandCase> cases;
  std::vector<std::string> faults;  // what the reader could not take, each naming its line
};

// A table's text, as the head of tests/cases/command_lines.txt describes it.
CaseTable readCaseTable(const std::string &text);

// Every case of tests/cases/command_lines.txt read whole, in its order.
const std::vector<CommandCase> &commandCases();

// What the reader could not take, each naming its line; empty when it took all.
const std::vector<std::string> &caseTableFaults();

std::vector<CommandCase> casesAt(CaseLevel level);

// The sections in the table's order.
std::vector<std::string> caseSections();

// Where a failure is told: the row's name, file and line.
std::string caseWhere(const CommandCase &c);
void PrintTo(const CommandCase &c, std::ostream *out);

// The clock that the dialog must receive, as the C library converts the
// row's decimal to single precision (its bits: bitsOf, tests/clock_texts.h).
float expectedClock(const CaseDialog &dialog);

// The dialog's record line that the stand-in library must write for it, up
// to its extras (tests/zarnite_record.h).
std::string dialogRecordOf(const CaseDialog &dialog);
