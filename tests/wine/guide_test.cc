// The Windows guide, README.txt, as a user follows it: its batch example
// (accepted, refused, and without zarnite.dll) and its dry-run lines, taken
// from the README.txt of the release zip and run in Wine's cmd.exe against
// the unpacked shipped build; the dry run for scripts also in a folder whose
// name holds an Ł (test.Łukasz), with the hex file named by its whole path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/expected_usage.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// The zip, unpacked afresh for the test.
std::string unpackRelease() {
  std::string dir = testFileBase(".unpacked");
  std::filesystem::remove_all(dir);
  ProcessOutcome unpacked = runProcess({"unzip", "-q", buildFile("tolvex-" + std::string(TOLVEX_VERSION) + "-" + wineSession().build + ".zip"), "-d", dir}, {}, dir + "-unzip");
  EXPECT_EQ(unpacked.status, 0) << unpacked.err;
  return dir;
}

// The indented lines under a heading of README.txt (a title line, then a
// line of dashes), without their indent: the guide's example there.
std::vector<std::string> exampleUnder(const std::string &readme, const std::string &heading) {
  std::vector<std::string> lines, example;
  for (size_t at = 0, end; at < readme.size(); at = end + 2) {
    end = readme.find("\r\n", at);
    if (end == std::string::npos) end = readme.size();
    lines.push_back(readme.substr(at, end - at));
  }
  size_t line = 0;
  while (line + 1 < lines.size() && (lines[line] != heading || lines[line + 1].compare(0, 3, "---") != 0)) line++;
  // The text after the heading, then the example: lines indented by four spaces.
  while (line < lines.size() && lines[line].compare(0, 4, "    ") != 0) line++;
  for (; line < lines.size() && lines[line].compare(0, 4, "    ") == 0; line++) example.push_back(lines[line].substr(4));
  EXPECT_FALSE(example.empty()) << "README.txt has no example under \"" << heading << "\"";
  return example;
}

// Runs the lines as a batch file in cmd.exe, started in folder dir, as a
// user who opened a prompt there: cmd.exe's status and output. When caption is given, the box of that caption is closed by its
// OK button, and is the run's box.
HelperRun runBatch(const std::string &dir, const std::vector<std::string> &lines, const char *caption) {
  std::string batch = testFileBase(".bat");
  std::ofstream file(batch, std::ios::binary);
  file << "@echo off\r\n";
  for (const std::string &line : lines) file << line << "\r\n";
  file.close();
  // No record: the stand-in shows its box, as for a user.
  HelperRun run = runRequest({.commandLine = "cmd /c " + windowsPath(batch),
                              .program = "C:\\windows\\system32\\cmd.exe",
                              .workingFolder = dir,
                              .record = false,
                              .closeBox = caption != nullptr ? std::optional<std::string>(caption) : std::nullopt,
                              .output = true});
  if (caption != nullptr) {
    EXPECT_TRUE(run.boxShown) << "no box \"" << caption << "\"" << run.shown;
  }
  return run;
}

std::string replaced(std::string text, const std::string &from, const std::string &to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " is not in " << text;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class Guide : public testing::Test {
protected:
  void SetUp() override {
    release = unpackRelease();
    readme = readFile(release + "/README.txt");
    batchExample = exampleUnder(readme, "From a batch file");
    while (tolvexLine < batchExample.size() &&
           batchExample[tolvexLine].find("tolvex.exe -p -l 2 -c 14.7456 app.hex") == std::string::npos)
      tolvexLine++;
    ASSERT_LT(tolvexLine, batchExample.size()) << "the batch example starts no tolvex.exe -p -l 2 -c 14.7456 app.hex";
  }
  std::string release, readme;
  std::vector<std::string> batchExample;
  size_t tolvexLine = 0;
  const std::string AFTER = "echo the example went on";  // where it goes after a success
};

// An accepted command line: the dialog (the stand-in's box) runs until it
// is closed, the status is 0, and the example goes on.
TEST_F(Guide, BatchExampleGoesOnAfterTheDialog) {
  std::vector<std::string> lines = batchExample;
  lines.push_back(AFTER);
  HelperRun run = runBatch(release + "/try-without-programmer", lines, "zarnite stand-in");
  ASSERT_EQ(run.box.texts.size(), 1u) << run.shown;
  EXPECT_NE(run.box.texts[0].find("LPT2"), std::string::npos) << run.shown;
  EXPECT_EQ(run.status, 0) << run.shown;
  EXPECT_EQ(run.output, "the example went on\r\n");
}

// A refused command line: the usage box, status 1, and the example's
// message before it ends with 1.
TEST_F(Guide, BatchExampleStopsOnARefusedCommandLine) {
  std::vector<std::string> lines = batchExample;
  lines[tolvexLine] = replaced(lines[tolvexLine], "-p -l 2", "-p -x 2");
  lines.push_back(AFTER);
  HelperRun run = runBatch(release + "/try-without-programmer", lines, EXPECTED_USAGE_CAPTION);
  EXPECT_EQ(run.box, (BoxSeen{EXPECTED_USAGE_CAPTION, {EXPECTED_USAGE_TEXT}}));
  EXPECT_EQ(run.status, 1) << run.shown;
  EXPECT_EQ(run.output, "tolvex was refused or did not start: 1\r\n");
}

// No zarnite.dll beside the program: Windows does not start it, and the
// example reports the loader's negative status, which "if errorlevel 1"
// would miss.
TEST_F(Guide, BatchExampleStopsWithoutTheLibrary) {
  std::string alone = release + "/alone";
  freshFolderWith(alone, {release + "/tolvex.exe"});
  std::vector<std::string> lines = batchExample;
  lines.push_back(AFTER);
  HelperRun run = runBatch(alone, lines, nullptr);
  EXPECT_EQ(run.status, 1) << run.shown;
  EXPECT_EQ(run.output, "tolvex was refused or did not start: -1073741515\r\n");
}

// The dry-run line, as written, from the folder the zip was unpacked in: the
// stand-in's box shows what the host build prints for the same words, and
// the run ends with 0 once it is closed.
TEST_F(Guide, DryRunLineShowsTheStandInsBox) {
  std::vector<std::string> dryRun = exampleUnder(readme, "Trying it without the programmer");
  ASSERT_EQ(dryRun.size(), 1u);
  std::string words = replaced(dryRun[0], "try-without-programmer\\tolvex.exe ", "");
  ProcessOutcome host = runProcess({"sh", "-c", std::string("exec \"$0\" ") + words, HOST_TOLVEX}, {},
                                   testFileBase(".host"), {"ZARNITE_"});
  ASSERT_EQ(host.status, 0) << host.err;

  HelperRun run = runBatch(release, {dryRun[0], "echo status %ERRORLEVEL%"}, "zarnite stand-in");
  EXPECT_EQ(run.box, (BoxSeen{"zarnite stand-in", {host.out}}));
  EXPECT_EQ(run.output, "status 0\r\n") << run.shown;
}

// The dry run for scripts, as written: no box to close, the run goes on,
// and the record file holds the three calls, the dialog's with the values
// of the command line.
TEST_F(Guide, DryRunForScriptsRecordsWithoutABox) {
  std::vector<std::string> lines = exampleUnder(readme, "A dry run for scripts");
  HelperRun run = runBatch(release, lines, nullptr);
  EXPECT_EQ(run.status, 0) << run.shown;
  std::vector<std::string> record = readLines(release + "/dry-run.txt");
  ASSERT_EQ(record.size(), 3u) << run.shown;
  // The example's command line is the typical one, unattended.
  EXPECT_EQ(requiredParts(record), (std::vector<std::string>{INIT_RECORD, TYPICAL_DIALOG_RECORD, RELEASE_RECORD}));
  EXPECT_EQ(recordValue(record[1], "clockValue"), "14.7455997");
  // What the example echoes: the status, then the file as the batch shows it.
  EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1), "tolvex ended with 0\r\n");
}

// The same dry run in a folder whose name code page 1252 cannot spell, as a
// user's profile folder may be: the record is written there, and so it is
// when the hex file is named as an IDE names it, by its whole path in
// quotes, which reaches the library by its short name and opens.
TEST_F(Guide, DryRunForScriptsInAFolderThatTheCodePageCannotSpell) {
  std::string folder = testFileBase(".\xc5\x81ukasz");  // Łukasz, in UTF-8 as Unix names it
  std::filesystem::remove_all(folder);
  std::filesystem::copy(release, folder, std::filesystem::copy_options::recursive);
  std::ofstream(folder + "/app.hex", std::ios::binary) << std::string(4321, ':');
  std::vector<std::string> lines = exampleUnder(readme, "A dry run for scripts");
  std::vector<std::string> ideLines = lines;
  for (std::string &line : ideLines)
    if (line.find(" app.hex") != std::string::npos) line = replaced(line, " app.hex", " \"%CD%\\app.hex\"");

  for (bool byWholePath : {false, true}) {
    std::filesystem::remove(folder + "/dry-run.txt");
    HelperRun run = runBatch(folder, byWholePath ? ideLines : lines, nullptr);
    EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1), "tolvex ended with 0\r\n") << run.shown;
    std::vector<std::string> record = readLines(folder + "/dry-run.txt");
    ASSERT_EQ(record.size(), 3u) << run.shown;
    std::string hexFile = recordText(record[1], "hexFile").value_or("(none)");
    if (!byWholePath) {
      EXPECT_EQ(hexFile, "app.hex");
    } else {
      // Z:\...\<the folder's short name>\app.hex, all of it in ASCII.
      EXPECT_EQ(hexFile.compare(0, 3, "Z:\\"), 0) << hexFile;
      EXPECT_TRUE(std::all_of(hexFile.begin(), hexFile.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }))
          << hexFile;
      EXPECT_EQ(hexFile.substr(hexFile.size() - 8), "\\app.hex") << hexFile;
    }
    EXPECT_EQ(recordFlag(record[1], "hexFileOpened"), true) << record[1];
    EXPECT_EQ(recordValue(record[1], "hexFileSize"), "4321") << record[1];
  }
}

}  // namespace
