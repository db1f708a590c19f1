// Every case of tests/cases/command_lines.txt in-process, against the
// recording fake: launcherMain on the tail's bytes, the Unicode entry on
// the whole UTF-16 command line in the fake code page, and the independent
// model (tests/launcher_model.h), which must agree with what the row says.
// And the table itself: read whole, each case where it says it runs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/unicode_entry.h"
#include "tests/clock_texts.h"
#include "tests/command_cases.h"
#include "tests/expected_spelling_refusal.h"
#include "tests/expected_usage.h"
#include "tests/fake_ansi_code_page.h"
#include "tests/launcher_model.h"
#include "tests/launcher_run.h"
#include "tests/row_name.h"
#include "tests/utf8.h"

namespace {

// The dialog's twelve values against the row's, the clock bit for bit.
void expectDialog(const CommandCase &c) {
  // A fatal check leaves only this function, but that is enough: the dialog call is known to be
  // recorded before its values are read through findCall.
  ASSERT_EQ(recordedKinds(), std::vector<CallKind>(std::begin(FULL_RUN_CALLS), std::end(FULL_RUN_CALLS)));
  const ZarniteDialogValues &d = findCall(CALL_ZARNITE_DIALOG)->dialog;
  const CaseDialog &e = c.dialog;
  EXPECT_EQ(d.mode, e.mode);
  EXPECT_EQ(d.lockBits, e.lockBits);
  // A null pointer becomes an absent value, so a row without a hex file and a row whose file is
  // the empty string stay different.
  EXPECT_EQ(d.hexFile ? std::optional<std::string>(d.hexFile) : std::nullopt, e.hexFile);
  EXPECT_EQ(d.lptPort, e.lptPort);
  // Bits tell 0 from -0, which a comparison of floats takes as equal.
  EXPECT_EQ(bitsOf(d.clockMHz), bitsOf(expectedClock(e))) << d.clockMHz << " for " << e.clockMHz;
  EXPECT_EQ(d.noInteraction, e.noInteraction);
  // The row has one allowChange, and all four of the dialog's flags must equal it.
  for (std::int32_t flag : {d.allowChange1, d.allowChange2, d.allowChange3, d.allowChange4})
    EXPECT_EQ(flag, e.allowChange);
  EXPECT_EQ(d.fixedArg11, 1);
  EXPECT_EQ(d.fixedArg12, 1);
}

void expectUsageBox() {
  // Exactly two calls, the beep before the box; being fatal, the check also keeps the indexes 0
  // and 1 below within what was recorded.
  ASSERT_EQ(recordedKinds(), (std::vector<CallKind>{CALL_MESSAGE_BEEP, CALL_MESSAGE_BOX}));
  EXPECT_EQ(recording.calls[0].beepType, 0xFFFFFFFFu);
  const MessageBoxArgs &box = recording.calls[1].box;
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_STREQ(box.caption, EXPECTED_USAGE_CAPTION);
  EXPECT_STREQ(box.text, EXPECTED_USAGE_TEXT);
  EXPECT_EQ(box.type, 0u);
}

void expectSpellingBox(const CommandCase &c) {
  ASSERT_EQ(recordedKinds(), (std::vector<CallKind>{CALL_MESSAGE_BEEP, CALL_MESSAGE_BOX_W}));
  EXPECT_EQ(recording.calls[0].beepType, 0xFFFFFFFFu);
  const WideMessageBoxArgs &box = recording.calls[1].wideBox;
  std::string codePage = std::to_string(c.codePage);
  EXPECT_EQ(box.owner, nullptr);
  // Wide text is turned into UTF-8 because the expected texts and the row's word are kept in it.
  EXPECT_EQ(utf8(std::wstring(box.caption)), EXPECTED_SPELLING_CAPTION);
  EXPECT_EQ(utf8(std::wstring(box.text)), c.outcome == OPTION_UNSPELLED_BOX
                                              ? expectedOptionSpellingRefusal(c.unspelled, codePage)
                                              : expectedSpellingRefusal(c.unspelled, codePage));
  EXPECT_EQ(box.type, 0x30u);
}

// Only a dialog ends with status 0. The last branch takes both spelling outcomes, and
// expectSpellingBox picks the wording from the row's outcome.
void expectOutcome(const CommandCase &c, int status) {
  EXPECT_EQ(status, c.outcome == DIALOG ? 0 : 1);
  if (c.outcome == DIALOG) expectDialog(c);
  else if (c.outcome == USAGE_BOX) expectUsageBox();
  else expectSpellingBox(c);
}

class AtLauncherMain : public testing::TestWithParam<CommandCase> {};

TEST_P(AtLauncherMain, MeetsItsRow) {
  const CommandCase &c = GetParam();
  // The checks sit in shared helpers, so a failure there would not tell which row it belongs to
  // without this trace.
  SCOPED_TRACE(caseWhere(c));
  // Reading an absent optional is undefined, and a silent return would pass a row that was never
  // run.
  if (!c.bytes) {
    ADD_FAILURE() << "no 8-bit text";
    return;
  }
  expectOutcome(c, runLauncher(c.bytes->c_str()));
}

INSTANTIATE_TEST_SUITE_P(Cases, AtLauncherMain, testing::ValuesIn(casesAt(AT_LAUNCHER_MAIN)), RowName());

class AtUnicodeMain : public testing::TestWithParam<CommandCase> {};

TEST_P(AtUnicodeMain, MeetsItsRow) {
  const CommandCase &c = GetParam();
  SCOPED_TRACE(caseWhere(c));
  // Copied unit by unit, so a surrogate pair stays two elements even where wchar_t has 32 bits:
  // U+1F600 arrives as D83D DE00, as it does on Windows.
  std::wstring line(c.commandLine.begin(), c.commandLine.end());
  // The fake knows only UTF-8 and code page 1252, and a row of code page 932 would be spelled as
  // 1252 here; the placements below keep the 932 rows away from this level.
  fakeUtf8 = c.codePage == 65001;
  fakeShortNames.clear();
  fakeWorkingFolder = L"C:\\work";
  resetRecording();
  int status = unicodeMain(fakeModuleHandle(), nullptr, line.c_str(), 10);
  // Put back before the checks, so that later tests find the default whatever the outcome.
  fakeUtf8 = false;
  expectOutcome(c, status);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtUnicodeMain, testing::ValuesIn(casesAt(AT_UNICODE_MAIN)), RowName());

// Where the row has 8-bit text and a box that the model knows (usage), or a dialog.
std::vector<CommandCase> modelCases() {
  // The level flags are not consulted: a row that cannot run at launcherMain still meets the model
  // if it has bytes.
  std::vector<CommandCase> cases;
  for (const CommandCase &c : commandCases())
    if (c.bytes && (c.outcome == DIALOG || c.outcome == USAGE_BOX)) cases.push_back(c);
  return cases;
}

// Puts the row into the model's own type, so that both sides go through the same describe and a
// mismatch shows as two readable texts.
std::string rowAsModel(const CommandCase &c) {
  ModelOutcome m;
  m.refused = c.outcome == USAGE_BOX;
  m.mode = c.dialog.mode;
  m.lockBits = c.dialog.lockBits;
  // Kept beside the name, because value_or makes no file and an empty name look the same.
  m.hasFile = c.dialog.hexFile.has_value();
  m.hexFile = c.dialog.hexFile.value_or("");
  m.port = c.dialog.lptPort;
  m.clock = expectedClock(c.dialog);
  m.noInteraction = c.dialog.noInteraction;
  m.allowChange = c.dialog.allowChange;
  return describe(m);
}

class InTheModel : public testing::TestWithParam<CommandCase> {};

TEST_P(InTheModel, AgreesWithItsRow) {
  const CommandCase &c = GetParam();
  if (!c.bytes) {
    ADD_FAILURE() << "no 8-bit text";
    return;
  }
  // The model reads a tail; a whole line still begins with the program's name, which modelTail
  // takes off first.
  std::string tail = c.wholeLine ? modelTail(*c.bytes) : *c.bytes;
  EXPECT_EQ(describe(model(tail)), rowAsModel(c)) << "the model, then the row " << caseWhere(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, InTheModel, testing::ValuesIn(modelCases()), RowName());

TEST(CaseTable, IsReadWhole) {
  for (const std::string &fault : caseTableFaults()) ADD_FAILURE() << fault;
  // A floor against a table that was cut short: the suites above would pass with however few rows
  // were left.
  EXPECT_GT(commandCases().size(), 100u);
}

// The rows that say where they run, as the reader places them.
TEST(CaseTable, PlacesEachCaseWhereItCanRun) {
  // An unknown name is told as a failure and answered with a default case, static so that the
  // reference outlives the call, and the remaining checks still run.
  auto find = [](const char *name) -> const CommandCase & {
    for (const CommandCase &c : commandCases())
      if (c.name == name) return c;
    static const CommandCase none;
    ADD_FAILURE() << "no case " << name;
    return none;
  };
  const struct Placed {
    const char *name;
    bool launcherMain, unicodeMain, host;
    std::vector<std::string> arguments;
  } placed[] = {
      {"typical", true, true, true, {"-p", "-l", "2", "-c", "14.7456", "app.hex"}},
      {"empty", true, true, true, {}},
      {"quoted_file", true, true, true, {"-p", "my file.hex"}},
      {"empty_quotes_first", true, true, true, {"-p", "", "x"}},
      {"quoted_h", true, true, true, {"\"-h\""}},
      {"clock_tab_word_last", true, true, true, {"-c", "\t12", "-v", "\t"}},
      {"after_blank_at_end", true, true, false, {}},
      {"h_after_tab", true, true, false, {}},
      {"quoted_name_blanks", false, true, false, {}},
      {"japanese", false, false, false, {}},
      {"ascii_in_932", true, false, true, {"-p", "x.hex"}},
      {"lone_surrogate", false, true, false, {}},
  };
  for (const Placed &p : placed) {
    const CommandCase &c = find(p.name);
    EXPECT_EQ(c.runsAt[AT_LAUNCHER_MAIN], p.launcherMain) << p.name;
    EXPECT_EQ(c.runsAt[AT_UNICODE_MAIN], p.unicodeMain) << p.name;
    EXPECT_EQ(c.runsAt[AT_HOST], p.host) << p.name;
    EXPECT_TRUE(c.runsAt[AT_WINDOWS]) << p.name;
    // Arguments count only where the host runs the row; elsewhere the empty list is a filler. For
    // "empty" it is a real expectation: a list must be present and hold nothing.
    if (p.host) {
      EXPECT_EQ(c.hostArguments, p.arguments) << p.name;
    }
  }
  // The spellings that the reader makes of what a row writes.
  EXPECT_EQ(find("e_acute").commandLine, u"tolvex.exe -p caf\u00e9.hex");
  EXPECT_EQ(find("e_acute").bytes, "-p caf\xe9.hex");
  EXPECT_TRUE(find("e_acute").startedWide);
  EXPECT_EQ(find("byte_e9").commandLine, u"tolvex.exe -p caf\u00e9.hex");
  // Both rows end in the same command line; they differ in whether the Windows program is started
  // from it in UTF-16.
  EXPECT_FALSE(find("byte_e9").startedWide);
  EXPECT_EQ(find("curly_quotes").dialog.hexFile, "\x93x\x94.hex");
  EXPECT_EQ(find("beyond_the_bmp").commandLine, u"tolvex.exe -p \U0001F600.hex");
  // EF BF BD is U+FFFD in UTF-8, which takes the place of a surrogate without its partner.
  EXPECT_EQ(find("lone_surrogate").unspelled, "\xef\xbf\xbdx.hex");
  // The blank at the end must survive the reading, or the row would test another tail.
  EXPECT_EQ(find("after_blank_at_end").bytes, "-p x ");
  EXPECT_EQ(find("empty").commandLine, u"tolvex.exe");
  // The brace is the second byte of the pair 96 7B in code page 932, not a character of its own.
  EXPECT_EQ(find("japanese").dialog.hexFile, "\x93\xfa\x96{\x8c\xea.hex");
  EXPECT_EQ(find("four_bytes").bytes, "-p \xf0\x9f\x98\x80.hex");
  // 24 is 41C00000 in single precision, so this is the nearest value below it, 2^-19 less.
  EXPECT_EQ(bitsOf(expectedClock(find("just_below_24").dialog)), 0x41bfffffu);
  // One step above 3, which is 40400000.
  EXPECT_EQ(bitsOf(expectedClock(find("just_above_3").dialog)), 0x40400001u);
}

// What the reader refuses to take, each fault naming its line.
TEST(CaseTable, SaysWhatItCannotTake) {
  const struct {
    const char *text, *fault;
  } faults[] = {
      {"[s]\nx | -p\n", "2: not name | command line | outcome"},
      {"x | -p | dialog\n", "1: a case before the first [section]"},
      {"[s]\nBad | -p | dialog\n", "2: a name of other than a-z, 0-9 and _: Bad"},
      {"[s]\nx | -p | dialog\nx | -v | dialog\n", "3: the name of line 2: x"},
      {"[s]\nx | -p {nul} | dialog\n", "2: an unknown escape {nul}"},
      {"[s]\nx | -p {x4 | dialog\n", "2: a { without its }"},
      {"[s]\nx | -p | dialog port 2\n", "2: an unknown value: port"},
      {"[s]\nx | -p | dialog mode one\n", "2: a value that is not a number: mode one"},
      {"[s]\nx | -p | dialog clockMHz 3MHz\n", "2: a clockMHz that is not a decimal: 3MHz"},
      {"[s]\nx | -p | dialog mode 1 mode 3\n", "2: a value named twice: mode"},
      {"[s]\nx | -p x | dialog hexFile x\n", "2: a text without its quotes"},
      {"[s]\nx | -p | refused\n", "2: no outcome: dialog, usage or unspelled"},
      {"[s]\nx | -p{sp}{sp}x | dialog hexFile \"x\"\n",
       "2: it does not run at host (no arguments make this tail): say \"not host\""},
      {"[s]\nx | -p | dialog | not host\n", "2: it says not host, where it runs"},
      {"[s]\nx | -p | dialog | not linux\n", "2: no level is called linux"},
      {"[s]\nx | -p | dialog | host\n", "2: a last field that does not begin with \"not \""},
      {"[s]\nx | -p x.hex | unspelled \"x.hex\"\n", "2: a spelling box for a command line that the code page spells"},
      {"[s]\ncode page: 932\nx | -p {xe9} | dialog\n", "3: a byte above 127 where the code page is not 1252"},
      {"[s]\ncode page: 437\n", "2: a code page other than 1252, 932 and 65001"},
      {"[s]\nx | -p | dialog hexFile \"\u0141\"\n", "2: a hexFile character that the code page lacks"},
      {"[s]\nx | -p | dialog\n[s]\n", "3: a section named twice: s"},
      {"[s]\n[s]\nx | -p | dialog\n", "2: a section named twice: s"},
  };
  for (const auto &f : faults) {
    CaseTable table = readCaseTable(f.text);
    std::string all;
    for (const std::string &fault : table.faults) all += fault + "\n";
    // Searched for rather than compared whole, since so small a table can also bring faults such
    // as a level without a case.
    EXPECT_NE(all.find(std::string("tests/cases/command_lines.txt:") + f.fault), std::string::npos)
        << f.text << "gave:\n" << all;
  }
  // A table of which no case runs at a level says so.
  CaseTable none = readCaseTable("[s]\nx | \u0141 | dialog hexFile \"x\" | not launcherMain host\n");
  // Compared whole: the only row excludes these two levels, and nothing else may be reported,
  // neither for the other two levels nor for the row itself.
  EXPECT_EQ(none.faults, (std::vector<std::string>{"no case runs at launcherMain", "no case runs at host"}));
}

}  // namespace
