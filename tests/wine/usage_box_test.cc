// The usage box under Wine: what it shows, and that closing it by its OK
// button, by Escape or by its close button ends the run with status 1; and
// the stand-in library's box of a dry run. The clicks and keys are real X
// input events, sent with xdotool. And that a handle on a program that goes
// unfinished ends the program. The screenshots that docs/ takes its
// pictures from are left in the session's folder: build/host/wine-win32/
// usage-box.png and stand-in-box.png; each picture's text stands beside it
// (docs/usage-box.txt, docs/stand-in-box.txt), and a box that shows another
// text fails the test until both are taken anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/expected_usage.h"
#include "tests/row_name.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

ProcessOutcome xdotool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, wineEnvironment(), testFileBase(".xdotool"));
}

// The box as the X display shows it, Wine's caption bar included.
void screenshot(const std::string &window, const std::string &path) {
  ProcessOutcome o = runProcess({"import", "-window", window, path}, wineEnvironment(),
                                testFileBase(".import"));
  EXPECT_EQ(o.status, 0) << o.err;
}

enum Closing { BY_OK_BUTTON, BY_ESCAPE, BY_CLOSE_BUTTON };

struct BoxCase {
  const char *name;
  std::string commandLine;  // program name included
  Closing closing;
};

void PrintTo(const BoxCase &c, std::ostream *out) {
  *out << c.commandLine.substr(0, 40) << " closed by " << c.closing;
}

class UsageBox : public testing::TestWithParam<BoxCase> {};

// Closes the box that the helper's "box" showed, by real input, and waits
// for the program to end. Input that reaches a box not yet ready for it is
// lost (on a loaded machine, with 32-bit Wine emulated): it is sent again,
// but only while that same box is still up. A box of that caption that
// appears after it is a second box, which the program must not show: it is
// left alone, so that the program never ends. X refuses the focus to a
// window that it does not show yet: that try fails, and the next may not.
void closeBox(const StartedRequest &program, const HelperRun &shown, Closing closing, const char *caption) {
  std::string refused;
  for (int attempt = 0; attempt < 3; attempt++) {
    ProcessOutcome sent;
    if (closing == BY_ESCAPE) {
      sent = xdotool({"windowfocus", "--sync", answerText(shown, BOX_X_WINDOW), "key", "Escape"});
    } else {
      std::vector<std::string> at = answerTexts(shown, closing == BY_OK_BUTTON ? BOX_OK_CENTER : BOX_CLOSE_CENTER);
      sent = xdotool({"mousemove", at.at(0), at.at(1), "click", "1"});
    }
    if (sent.status != 0) refused += "\n" + sent.err;
    if (requestEnds(program, testSecondsLeft(10))) return;
    HelperRun now = ask({QUESTION_BOX, caption, "0"});
    if (now.boxShown && answerText(now, BOX_WINDOW) != answerText(shown, BOX_WINDOW)) {
      ADD_FAILURE() << "a second box after the first was closed:" << now.shown.substr(0, 300);
      return;
    }
  }
  if (!requestEnds(program, testSecondsLeft(30))) ADD_FAILURE() << "the box did not close; xdotool said:" << refused;
}

TEST_P(UsageBox, ShowsTheUsageAndEndsWithOne) {
  const BoxCase &c = GetParam();
  // The test reads the box and closes it itself.
  StartedRequest tolvex = startRequest({.commandLine = c.commandLine, .closeBox = std::nullopt});
  HelperRun shown = ask({QUESTION_BOX, EXPECTED_USAGE_CAPTION, "30000"});
  EXPECT_EQ(answerNumber(shown, BOX_FOUND), 1) << shown.shown;
  EXPECT_EQ(answerText(shown, BOX_PROCESS), tolvex.run.started) << "the box is another program's";
  EXPECT_EQ(shown.box, (BoxSeen{EXPECTED_USAGE_CAPTION, {EXPECTED_USAGE_TEXT}}));
  EXPECT_EQ(answerTexts(shown, BOX_BUTTON), std::vector<std::string>{"OK"});
  EXPECT_EQ(answerNumber(shown, BOX_VISIBLE), 1);
  EXPECT_EQ(answerNumber(shown, BOX_OWNER), 0);
  EXPECT_EQ(answerNumber(shown, BOX_MAIN_WINDOW), 0);

  EXPECT_GT(answerNumber(shown, BOX_X_WINDOW), 0);
  if (shown.boxShown) {
    if (c.commandLine == "tolvex.exe -h" && c.closing == BY_OK_BUTTON) {
      screenshot(answerText(shown, BOX_X_WINDOW), wineSession().dir + "/usage-box.png");
      EXPECT_EQ(shown.box.texts, std::vector<std::string>{readFile(SOURCE_DIR "/docs/usage-box.txt")})
          << "docs/usage-box.png shows another text: take it and docs/usage-box.txt anew";
    }
    closeBox(tolvex, shown, c.closing, EXPECTED_USAGE_CAPTION);
  }
  // Ended by now, unless its box did not close.
  HelperRun ended = endRequest(&tolvex);
  EXPECT_EQ(ended.status, 1) << ended.shown;
  EXPECT_TRUE(ended.records.empty()) << "the library was called" << ended.shown;
}

// Without a record, the stand-in library shows in a box what its dialog
// received, the same text that the host build prints, and the run goes on
// when the box is closed: the dry run of the release's kit.
TEST(StandInBox, ShowsWhatTheDialogReceivedUntilClosed) {
  const std::vector<std::string> args = {"-p", "-l", "2", "-c", "14.7456", "app.hex"};
  std::vector<std::string> hostCommand = {HOST_TOLVEX};
  hostCommand.insert(hostCommand.end(), args.begin(), args.end());
  ProcessOutcome host = runProcess(hostCommand, {}, testFileBase(".host"), {"ZARNITE_"});
  ASSERT_EQ(host.status, 0) << host.err;
  ASSERT_NE(host.out.find("LPT2"), std::string::npos) << host.out;

  std::string commandLine = "tolvex.exe";
  for (const std::string &arg : args) commandLine += " " + arg;
  // No record: the stand-in shows its box.
  StartedRequest tolvex = startRequest({.commandLine = commandLine, .record = false, .closeBox = std::nullopt});
  HelperRun shown = ask({QUESTION_BOX, "zarnite stand-in", "30000"});
  EXPECT_EQ(answerNumber(shown, BOX_FOUND), 1) << shown.shown;
  EXPECT_EQ(answerText(shown, BOX_PROCESS), tolvex.run.started) << "the box is another program's";
  EXPECT_EQ(shown.box, (BoxSeen{"zarnite stand-in", {host.out}}));
  EXPECT_EQ(answerTexts(shown, BOX_BUTTON), std::vector<std::string>{"OK"});
  // Its values stand in one column, in the box's own font: one place for
  // every line that holds a tab.
  std::vector<std::string> columns = answerTexts(shown, BOX_TAB_COLUMN);
  ASSERT_FALSE(columns.empty()) << shown.shown;
  auto tabs = std::count(host.out.begin(), host.out.end(), '\t');
  EXPECT_EQ(columns, std::vector<std::string>(static_cast<size_t>(tabs), columns[0])) << "the values do not line up";
  EXPECT_EQ(host.out, readFile(SOURCE_DIR "/docs/stand-in-box.txt"))
      << "docs/stand-in-box.png shows another text: take it and docs/stand-in-box.txt anew";
  if (shown.boxShown) {
    screenshot(answerText(shown, BOX_X_WINDOW), wineSession().dir + "/stand-in-box.png");
    closeBox(tolvex, shown, BY_OK_BUTTON, "zarnite stand-in");
  }
  HelperRun ended = endRequest(&tolvex);
  EXPECT_EQ(ended.status, 0) << ended.shown;
}

// A handle on a program that goes unfinished, as in a test that fails while
// the program's box is up, ends the program: its box goes with it.
TEST(StartedRequest, EndsItsProgramWhenItGoes) {
  {
    StartedRequest tolvex = startRequest({.commandLine = "tolvex.exe -h", .closeBox = std::nullopt});
    HelperRun shown = ask({QUESTION_BOX, EXPECTED_USAGE_CAPTION, "30000"});
    EXPECT_EQ(answerText(shown, BOX_PROCESS), tolvex.run.started) << shown.shown;
  }
  HelperRun after = ask({QUESTION_BOX, EXPECTED_USAGE_CAPTION, "0"});
  EXPECT_EQ(answerNumber(after, BOX_FOUND), 0) << after.shown;
}

std::string manyWords() {
  std::string commandLine = "tolvex.exe -p";
  for (int i = 1; i <= 100; i++) commandLine += " w" + std::to_string(i);
  return commandLine;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageBox,
                         testing::Values(BoxCase{"h_by_ok", "tolvex.exe -h", BY_OK_BUTTON},
                                         BoxCase{"h_by_escape", "tolvex.exe -h", BY_ESCAPE},
                                         BoxCase{"h_by_close", "tolvex.exe -h", BY_CLOSE_BUTTON},
                                         BoxCase{"unknown_option_by_escape", "tolvex.exe -p -x app.hex", BY_ESCAPE},
                                         BoxCase{"missing_value_by_ok", "tolvex.exe -p -l", BY_OK_BUTTON},
                                         BoxCase{"slash_by_close", "tolvex.exe /", BY_CLOSE_BUTTON},
                                         BoxCase{"too_many_words_by_escape", manyWords(), BY_ESCAPE}),
                         RowName());

}  // namespace
