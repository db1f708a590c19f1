// Every case of tests/cases/command_lines.txt in the Windows program under
// Wine, a section at a time in one batch, each started from an 8-bit or a
// UTF-16 command line as the table's head says: the box and status 1 with no library call, or the whole run with
// the dialog's twelve values, the clock as the single's bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/command_cases.h"
#include "tests/expected_spelling_refusal.h"
#include "tests/expected_usage.h"
#include "tests/wine/wine_session.h"
#include "tests/zarnite_record.h"

namespace {

// A case without 8-bit text starts from UTF-16 too.
HelperRequest requestOf(const CommandCase &c) {
  if (c.startedWide || !c.bytes) return wideRequest(c.commandLine);
  const std::string &bytes = *c.bytes;
  return {.commandLine = c.wholeLine ? bytes : bytes.empty() ? "tolvex.exe" : "tolvex.exe " + bytes};
}

BoxSeen expectedBox(const CommandCase &c) {
  std::string codePage = std::to_string(c.codePage);
  if (c.outcome == USAGE_BOX) return {EXPECTED_USAGE_CAPTION, {EXPECTED_USAGE_TEXT}};
  if (c.outcome == OPTION_UNSPELLED_BOX)
    return {EXPECTED_SPELLING_CAPTION, {expectedOptionSpellingRefusal(c.unspelled, codePage)}};
  return {EXPECTED_SPELLING_CAPTION, {expectedSpellingRefusal(c.unspelled, codePage)}};
}

void expectRow(const CommandCase &c, const HelperRun &run) {
  std::string shown = caseWhere(c) + ":" + run.shown;
  if (c.outcome != DIALOG) {
    EXPECT_EQ(run.status, 1) << shown;
    EXPECT_EQ(run.box, expectedBox(c)) << shown;
    EXPECT_EQ(run.records, std::vector<std::string>{}) << shown;
    return;
  }
  EXPECT_EQ(run.status, 0) << shown;
  EXPECT_FALSE(run.boxShown) << shown;
  EXPECT_EQ(requiredParts(run.records),
            (std::vector<std::string>{INIT_RECORD, dialogRecordOf(c.dialog), RELEASE_RECORD}))
      << shown;
}

class InWindows : public testing::TestWithParam<std::string> {};

TEST_P(InWindows, MeetsEachRowOfTheSection) {
  std::vector<CommandCase> cases;
  for (const CommandCase &c : casesAt(AT_WINDOWS))
    if (c.section == GetParam()) cases.push_back(c);
  ASSERT_FALSE(cases.empty());
  std::vector<HelperRequest> requests;
  requests.reserve(cases.size());
  for (const CommandCase &c : cases) requests.push_back(requestOf(c));
  // A section has one code page.
  std::vector<HelperRun> runs = runRequests(requests, localeOfCodePage(cases[0].codePage));
  for (size_t i = 0; i < cases.size(); i++) expectRow(cases[i], runs[i]);
}

std::string sectionName(const testing::TestParamInfo<std::string> &section) { return section.param; }

INSTANTIATE_TEST_SUITE_P(Sections, InWindows, testing::ValuesIn(caseSections()), sectionName);

}  // namespace
