// The usage text and caption, character for character, against
// tests/expected_usage.h: its 35 lines with their tabs and leading blanks.
#include "launcher/usage_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/expected_usage.h"

namespace {

// Every character, each of the 35 lines as it stands written out in the
// test fixture: an edit that keeps the length still shows here.
TEST(UsageText, IsTheTextThatTheUserMustSee) {
  EXPECT_STREQ(USAGE_TEXT, EXPECTED_USAGE_TEXT);
  EXPECT_STREQ(USAGE_CAPTION, EXPECTED_USAGE_CAPTION);
}

std::vector<std::string> lines() {
  std::vector<std::string> result;
  std::istringstream text(USAGE_TEXT);
  for (std::string line; std::getline(text, line);) result.push_back(line);
  return result;
}

TEST(UsageText, HasItsThirtyFiveLinesWithTheirLeadingBlanks) {
  std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 35u);
  EXPECT_EQ(strlen(USAGE_TEXT), 1177u);
  EXPECT_NE(USAGE_TEXT[strlen(USAGE_TEXT) - 1], '\n');
  EXPECT_EQ(l[0], " TOLVEX - Vantrel VT5220 Flash Programming Utility");
  EXPECT_EQ(l[2], " Usage: tolvex.exe [-pvrsRg] [-l port] [-W val] [-c freq] [hex-file filename]");
  EXPECT_EQ(l[22], "\t\t1: 512 bytes\t2: 1024 bytes");
  EXPECT_EQ(l[26], "\tAdding 8 to any of the above values will seperately write");
  EXPECT_EQ(l[34], "\t(Unimplemented)");
  for (int n : {5, 9, 13, 17, 20, 22, 30, 32, 34})
    EXPECT_EQ(l[static_cast<size_t>(n - 1)].compare(0, 4, "   -"), 0) << "line " << n;
  for (int n : {2, 4, 8, 12, 16, 19, 21, 29, 31, 33})
    EXPECT_EQ(l[static_cast<size_t>(n - 1)], "") << "line " << n;
  for (const std::string &line : l) {
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    for (char c : line) EXPECT_TRUE(c == '\t' || (c >= 0x20 && c < 0x7F)) << line;
  }
}

TEST(UsageText, CaptionIsThirtyCharacters) {
  EXPECT_STREQ(USAGE_CAPTION, "TOLVEX.EXE Commandline Options");
  EXPECT_EQ(strlen(USAGE_CAPTION), 30u);
}

}  // namespace
