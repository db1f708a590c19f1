// The Windows program against the independent model of the launcher's rules:
// thousands of generated command lines, each started through CreateProcessA in
// one Wine session, so that Windows' own start-up cuts the program name off
// and the program's own code does the rest.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "launcher/usage_message.h"
#include "tests/json_text.h"
#include "tests/launcher_model.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// Windows' GUI start-up: a program name that begins with a double quote runs
// to the next one, which goes with it; any other runs to the first byte of 32
// or below. Every byte from 1 to 32 after it is skipped.
std::string startupTail(const std::string &commandLine) {
  size_t i = 0, n = commandLine.size();
  if (n > 0 && commandLine[0] == '"') {
    i = commandLine.find('"', 1);
    i = i == std::string::npos ? n : i + 1;
  } else {
    while (i < n && static_cast<unsigned char>(commandLine[i]) > 32) i++;
  }
  while (i < n && static_cast<unsigned char>(commandLine[i]) <= 32) i++;
  return commandLine.substr(i);
}

const char *const PROGRAM_NAMES[] = {"tolvex.exe", "tolvex.exe", "\"tolvex.exe\"", "\"C:\\odd dir\\tolvex.exe\"",
                                     "C:\\tools\\TOLVEX.EXE", "\"unclosed name"};
const char *const AFTER_NAME[] = {" ", " ", "\t", "  \t ", "", "\x01\x1f ", "\n"};

std::string generateCommandLine(std::mt19937 &random) {
  auto pick = [&](auto &table) { return std::string(table[random() % (sizeof table / sizeof *table)]); };
  return pick(PROGRAM_NAMES) + pick(AFTER_NAME) + generateTail(random);
}

std::string floatBits(float value) {
  unsigned bits;
  memcpy(&bits, &value, sizeof bits);
  char text[16];
  (void)snprintf(text, sizeof text, "0x%08x", bits);
  return text;
}

// The dialog record that the model's request gives.
std::string expectedDialog(const ModelOutcome &m) {
  std::string change = std::to_string(m.allowChange);
  return dialogRecord("\"mode\":" + std::to_string(m.mode) + ",\"lockBits\":" + std::to_string(m.lockBits) +
                      ",\"hexFile\":" + (m.hasFile ? jsonText(m.hexFile.c_str()) : "null") +
                      ",\"lptPort\":" + std::to_string(m.port) + ",\"clockMHz\":\"" + floatBits(m.clock) +
                      "\",\"noInteraction\":" + std::to_string(m.noInteraction) + ",\"allowChange1\":" + change +
                      ",\"allowChange2\":" + change + ",\"allowChange3\":" + change + ",\"allowChange4\":" + change +
                      ",\"fixedArg11\":1,\"fixedArg12\":1");
}

// What one run should leave in the record: the library's lines, then the
// helper's line with the status and the usage box's text, if one was shown.
std::vector<std::string> expectedLines(int run, const ModelOutcome &m) {
  std::string runKey = "{\"run\":" + std::to_string(run);
  if (m.refused) return {runKey + ",\"status\":1,\"box\":[" + jsonText(USAGE_TEXT) + "]}"};
  return {INIT_RECORD, expectedDialog(m), RELEASE_RECORD, runKey + ",\"status\":0,\"box\":null}"};
}

TEST(WindowsModel, AgreesWithTheProgramOnGeneratedCommandLines) {
  const int count = DIFFERENTIAL_LINES;
  std::mt19937 random(5220);
  std::vector<std::string> commandLines;
  std::string lines;
  for (int i = 0; i < count; i++) {
    commandLines.push_back(generateCommandLine(random));
    lines += commandLines.back() + '\0';
  }
  std::string base = testFileBase(), linesPath = base + ".commandlines", recordPath = base + ".record";
  std::ofstream(linesPath, std::ios::binary) << lines;
  (void)remove(recordPath.c_str());
  std::vector<std::string> env = wineEnvironment();
  env.push_back("ZARNITE_RECORD=" + windowsPath(recordPath));

  auto started = std::chrono::steady_clock::now();
  ProcessOutcome helper =
      finishProcess(startProcess(wineCommand({buildFile("wine_helper.exe"), "runs", windowsPath(buildFile("tolvex.exe")),
                                              windowsPath(linesPath), windowsPath(recordPath)}),
                                 env, base, {"ZARNITE_"}),
                    base, 600);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(helper.status, 0) << helper.err;

  // The record holds each run's lines, ended by the helper's line for it,
  // in the order in which the runs ended.
  std::vector<std::vector<std::string>> actual(static_cast<size_t>(count));
  std::vector<std::string> block;
  for (const std::string &line : readLines(recordPath)) {
    block.push_back(requiredPart(line));
    if (line.compare(0, 7, "{\"run\":") != 0) continue;
    size_t run = std::stoul(recordValue(line, "run"));
    if (run < actual.size() && actual[run].empty()) actual[run] = block;
    else ADD_FAILURE() << "unexpected " << line;
    block.clear();
  }
  EXPECT_TRUE(block.empty()) << "lines after the last run: " << block[0];

  int disagreements = 0, refused = 0;
  for (size_t run = 0; run < actual.size() && disagreements < 10; run++) {
    ModelOutcome m = model(startupTail(commandLines[run]));
    refused += m.refused;
    if (actual[run] != expectedLines(static_cast<int>(run), m)) {
      disagreements++;
      std::string shown;
      for (const std::string &line : actual[run]) shown += "\n    " + line.substr(0, 400);
      ADD_FAILURE() << "command line [" << commandLines[run] << "]\n  model:   " << describe(m)
                    << "\n  program:" << shown;
    }
  }
  EXPECT_GT(refused, count / 10);
  EXPECT_GT(count - refused, count / 5);
  printf("%d command lines in %.1f s, %d refused\n", count, seconds, refused);
}

}  // namespace
