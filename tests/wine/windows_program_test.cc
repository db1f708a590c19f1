// The Windows program under Wine: what reaches the library, bit for bit, from
// real Windows command lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

TEST(WindowsProgram, TypicalRunHandsTheRequestToTheLibrary) {
  WineRun run = runTolvexUnderWine({"-p", "-l", "2", "-c", "14.7456", "app.hex"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.records.size(), 3u);
  EXPECT_EQ(run.records[0], INIT_RECORD);
  EXPECT_EQ(requiredPart(run.records[1]), TYPICAL_DIALOG_RECORD);
  EXPECT_EQ(run.records[2], RELEASE_RECORD);
}

TEST(WindowsProgram, MainWindowExistsHiddenAndDisabledDuringTheDialog) {
  WineRun run = runTolvexUnderWine({"-v", "app.hex"});
  ASSERT_EQ(run.records.size(), 3u);
  const std::string &dialog = run.records[1];
  EXPECT_EQ(recordValue(dialog, "mainWindow"), "true");
  EXPECT_EQ(recordValue(dialog, "mainWindowVisible"), "false");
  EXPECT_EQ(recordValue(dialog, "mainWindowEnabled"), "false");
  // Windows adds WS_CLIPSIBLINGS (0x04000000) to every overlapped top-level
  // window; everything else is the style the launcher asked for.
  unsigned long style = std::stoul(recordValue(dialog, "mainWindowStyle").substr(1), nullptr, 16);
  EXPECT_EQ(style & ~0x04000000ul, 0x08CF0000ul) << std::hex << style;
}

TEST(WindowsProgram, FailedInitEndsWithOneAndNoDialog) {
  WineRun run = runTolvexUnderWine({"-p", "app.hex"}, {"ZARNITE_INIT_RESULT=0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.records, std::vector<std::string>{INIT_RECORD});
}

TEST(WindowsProgram, DialogResultIsIgnored) {
  WineRun run = runTolvexUnderWine({"-v", "app.hex"}, {"ZARNITE_DIALOG_RESULT=5"});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.records.size(), 3u);
  EXPECT_EQ(run.records[2], RELEASE_RECORD);
}

struct RequestCase {
  const char *commandLine;
  const char *fields;  // the dialog record's required keys after "call"
};

void PrintTo(const RequestCase &c, std::ostream *out) { *out << c.commandLine; }

class WindowsRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(WindowsRequest, ReachesTheLibraryBitForBit) {
  WineRun run = runCommandLineUnderWine(GetParam().commandLine);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.records.size(), 3u);
  EXPECT_EQ(requiredPart(run.records[1]), dialogRecord(GetParam().fields));
}

const RequestCase requestCases[] = {
    {"tolvex.exe",
     R"("mode":1,"lockBits":0,"hexFile":null,"lptPort":0,"clockMHz":"0x00000000","noInteraction":0,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)"},
    {"tolvex.exe -s -R -W 11 -l4 -c 24.0000005 x.hex",
     R"("mode":1,"lockBits":23,"hexFile":"x.hex","lptPort":4,"clockMHz":"0x41c00000","noInteraction":0,)"
     R"("allowChange1":0,"allowChange2":0,"allowChange3":0,"allowChange4":0,"fixedArg11":1,"fixedArg12":1)"},
    {"tolvex.exe /v /c3 /W-1",
     R"("mode":3,"lockBits":30,"hexFile":null,"lptPort":0,"clockMHz":"0x40400000","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)"},
    {"tolvex.exe -r -c 2.9999999999 -l 5 out.hex",
     R"("mode":4,"lockBits":0,"hexFile":"out.hex","lptPort":0,"clockMHz":"0x00000000","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)"},
    {"tolvex.exe -pc 1d1 \"-l 3\" a.hex",
     R"("mode":1,"lockBits":0,"hexFile":"a.hex","lptPort":3,"clockMHz":"0x41200000","noInteraction":1,)"
     R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, WindowsRequest, testing::ValuesIn(requestCases));

struct CommandLineCase {
  const char *commandLine;
  const char *hexFile;  // as the record's JSON holds it
};

void PrintTo(const CommandLineCase &c, std::ostream *out) { *out << c.commandLine; }

class WindowsCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(WindowsCommandLine, GivesTheHexFile) {
  WineRun run = runCommandLineUnderWine(GetParam().commandLine);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.records.size(), 3u);
  EXPECT_EQ(recordValue(run.records[1], "hexFile"), GetParam().hexFile);
}

const CommandLineCase commandLineCases[] = {
    {"tolvex.exe -p \"my file.hex\"", R"("my file.hex")"},
    {"tolvex.exe -p \"tab\there\"", R"("tab\u0009here")"},
    {"tolvex.exe -p \"unclosed name.hex", R"("unclosed name.hex")"},
    {"tolvex.exe -p \"unclosed\twith tab ", R"("unclosed\u0009with tab ")"},
    {"tolvex.exe -p - -z.hex", R"("-z.hex")"},
    {"tolvex.exe -p -- -z.hex", R"("-z.hex")"},
    {"tolvex.exe /p /l3 app.hex", R"("app.hex")"},
    {"\"C:\\odd dir\\tolvex.exe\"  \t -p x.hex", R"("x.hex")"},
    {"\"C:\\odd dir\\tolvex.exe\"-p x.hex", R"("x.hex")"},
    {"tolvex.exe\t-v x.hex", R"("x.hex")"},
    {"tolvex.exe -p caf\xe9.hex", R"("caf\u00e9.hex")"},
    {"tolvex.exe \"a b\"c", R"("a b")"},
    {"tolvex.exe a\\\"b c", R"("a\\\"b")"},
    {"tolvex.exe -p \"\" x", R"("")"},
    {"tolvex.exe -p x ", R"("x")"},
    {"tolvex.exe -p", "null"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, WindowsCommandLine, testing::ValuesIn(commandLineCases));

TEST(WindowsProgram, OneHundredWordsRun) {
  std::string commandLine = "tolvex.exe -p";
  for (int i = 1; i < 100; i++) commandLine += " w" + std::to_string(i);
  WineRun run = runCommandLineUnderWine(commandLine);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.records.size(), 3u);
  EXPECT_EQ(recordValue(run.records[1], "hexFile"), R"("w1")");
}

}  // namespace
