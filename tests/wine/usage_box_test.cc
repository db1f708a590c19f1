// The usage box under Wine: what it shows, and that closing it by its OK
// button, by Escape or by its close button ends the run with status 1. The
// clicks and keys are real X input events, sent with xdotool.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/usage_message.h"
#include "tests/json_text.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// "[x,y]" as the two arguments of xdotool mousemove.
std::vector<std::string> point(const std::string &pair) {
  size_t comma = pair.find(',');
  return {pair.substr(1, comma - 1), pair.substr(comma + 1, pair.size() - comma - 2)};
}

std::string xdotool(const std::vector<std::string> &args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessOutcome o = runProcess(argv, wineEnvironment(), testFileBase(".xdotool"));
  EXPECT_EQ(o.status, 0) << o.err;
  return o.out;
}

// The box as the X display shows it, Wine's caption bar included.
void screenshot(const std::string &window, const std::string &path) {
  ProcessOutcome o = runProcess({"import", "-window", window, path}, wineEnvironment(),
                                testFileBase(".import"));
  EXPECT_EQ(o.status, 0) << o.err;
}

enum Closing { BY_OK_BUTTON, BY_ESCAPE, BY_CLOSE_BUTTON };

struct BoxCase {
  std::string commandLine;  // program name included
  Closing closing;
};

void PrintTo(const BoxCase &c, std::ostream *out) {
  *out << c.commandLine.substr(0, 40) << " closed by " << c.closing;
}

class UsageBox : public testing::TestWithParam<BoxCase> {};

// A box that an earlier failed test left open would take this test's input.
void closeLeftoverBoxes() {
  for (int i = 0; i < 10; i++) {
    std::string leftover = runWineHelper({"box", "0"}).out;
    if (recordValue(leftover, "found") != "true") return;
    runWineHelper({"kill", recordValue(leftover, "process")});
  }
}

TEST_P(UsageBox, ShowsTheUsageAndEndsWithOne) {
  const BoxCase &c = GetParam();
  closeLeftoverBoxes();
  std::string base = testFileBase(), recordPath = base + ".record", lineFile = base + ".commandline";
  (void)remove(recordPath.c_str());
  std::ofstream(lineFile, std::ios::binary) << c.commandLine;
  std::vector<std::string> env = wineEnvironment();
  env.push_back("ZARNITE_RECORD=" + windowsPath(recordPath));
  pid_t tolvex = startProcess({"wine", win64File("wine_helper.exe"), "run",
                               windowsPath(win64File("tolvex.exe")), windowsPath(lineFile)},
                              env, base, {"ZARNITE_"});

  ProcessOutcome box = runWineHelper({"box", "30000"});
  std::string shown = box.out;
  EXPECT_EQ(recordValue(shown, "found"), "true") << shown;
  EXPECT_EQ(recordValue(shown, "caption"), jsonText(USAGE_CAPTION));
  EXPECT_EQ(recordValue(shown, "texts"), "[" + jsonText(USAGE_TEXT) + "]");
  EXPECT_EQ(recordValue(shown, "buttons"), R"(["OK"])");
  EXPECT_EQ(recordValue(shown, "visible"), "true");
  EXPECT_EQ(recordValue(shown, "owner"), "false");
  EXPECT_EQ(recordValue(shown, "mainWindow"), "false");

  std::string xWindow = recordValue(shown, "xWindow");
  EXPECT_NE(xWindow, "0");
  if (recordValue(shown, "found") == "true") {
    if (c.commandLine == "tolvex.exe -h" && c.closing == BY_OK_BUTTON)
      screenshot(xWindow, std::string(WINE_DIR) + "/usage-box.png");
    if (c.closing == BY_OK_BUTTON) {
      std::vector<std::string> at = point(recordValue(shown, "okCenter"));
      xdotool({"mousemove", at[0], at[1], "click", "1"});
    } else if (c.closing == BY_CLOSE_BUTTON) {
      std::vector<std::string> at = point(recordValue(shown, "closeCenter"));
      xdotool({"mousemove", at[0], at[1], "click", "1"});
    } else {
      xdotool({"windowfocus", "--sync", xWindow, "key", "Escape"});
    }
  }
  ProcessOutcome run = finishProcess(tolvex, base, 30);
  EXPECT_EQ(run.status, 1);
  if (run.status != 1) closeLeftoverBoxes();
  EXPECT_TRUE(readLines(recordPath).empty()) << "the library was called";
}

std::string manyWords() {
  std::string commandLine = "tolvex.exe -p";
  for (int i = 1; i <= 100; i++) commandLine += " w" + std::to_string(i);
  return commandLine;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageBox,
    testing::Values(BoxCase{"tolvex.exe -h", BY_OK_BUTTON}, BoxCase{"tolvex.exe -h", BY_ESCAPE},
                    BoxCase{"tolvex.exe -h", BY_CLOSE_BUTTON},
                    BoxCase{"tolvex.exe -p -x app.hex", BY_ESCAPE},
                    BoxCase{"tolvex.exe -p -l", BY_OK_BUTTON},
                    BoxCase{"tolvex.exe /", BY_CLOSE_BUTTON},
                    BoxCase{manyWords(), BY_ESCAPE}));

}  // namespace
