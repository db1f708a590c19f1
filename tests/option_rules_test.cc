// That applyOption refuses every result but its eight letters and keeps the
// write-protect code within its field (what each command line makes of the
// request is tests/cases/command_lines.txt's).
#include <gtest/gtest.h>

#include <string>

#include "launcher/option_rules.h"

namespace {

// The request of a command line without options, written out.
void expectDefaults(const ProgrammingRequest &r, int letter) {
  EXPECT_EQ(r.mode, 1) << letter;
  EXPECT_EQ(r.lockBits, 0u) << letter;
  EXPECT_EQ(r.hexFile, nullptr) << letter;
  EXPECT_EQ(r.lptPort, 0) << letter;
  EXPECT_EQ(r.clockMHz, 0.0f) << letter;
  EXPECT_EQ(r.noInteraction, 0) << letter;
  for (std::int32_t fixedOrChange : {r.allowChange1, r.allowChange2, r.allowChange3, r.allowChange4, r.fixedArg11,
                                     r.fixedArg12})
    EXPECT_EQ(fixedOrChange, 1) << letter;
}

TEST(ApplyOption, RefusesEveryResultButTheEightLetters) {
  const int refused[] = {'h', '?', -1, 0, 'x', 'P', 'g', 'H', ':', 'V', 'S', 'L', 'w', 'C', 255};
  for (int letter : refused) {
    ProgrammingRequest request = defaultRequest();
    EXPECT_EQ(applyOption(&request, letter, "1"), 0) << letter;
    expectDefaults(request, letter);
  }
  for (char letter : std::string("pvrsRWlc")) {
    ProgrammingRequest request = defaultRequest();
    EXPECT_EQ(applyOption(&request, letter, "1"), 1) << letter;
  }
}

TEST(ApplyOption, WriteProtectCodeNeverLeavesItsField) {
  // The step of 7 shares no factor with 16, so the low four bits take all 16 values, for negative
  // numbers too, and the ends lie beyond 16 bits.
  for (long long value = -70000; value <= 70000; value += 7) {
    ProgrammingRequest request = defaultRequest();
    // Set beforehand to show that storing the code leaves the -R bit alone.
    request.lockBits = LOCK_READ_PROTECT;
    std::string text = std::to_string(value);
    applyOption(&request, 'W', text.c_str());
    // For -7 the low four bits are 9, so the result is 9 * 2 + 1 = 19.
    EXPECT_EQ(request.lockBits, (static_cast<std::uint32_t>(value) & 15u) << 1 | 1u) << value;
  }
}

}  // namespace
