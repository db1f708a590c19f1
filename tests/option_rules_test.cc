// What each command line makes of the request that reaches the dialog, on a
// table of command lines; and that applyOption refuses every result but its
// eight letters and keeps the write-protect code within its field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launcher/option_rules.h"
#include "tests/launcher_run.h"

namespace {

// The request's values in the dialog's order; hexFile as text.
struct Expected {
  // 1 by default and for -p, 3 for -v, 4 for -r; the last of them on the line wins.
  std::int32_t mode;
  // Bit 0 is set by -R, and the four bits above it hold the value of -W: -R -W 3 gives 3 * 2 + 1 =
  // 7.
  std::uint32_t lockBits;
  // Null when no word is left for the file, but "" when that word is an empty pair of quotes.
  const char *hexFile;
  // 1 to 4, or 0 when no valid port was given. A bad value leaves an earlier good one alone: -l 2
  // -l 5 keeps 2.
  std::int32_t lptPort;
  // 3 to 24, or 0 for none. Unlike the port, a bad value clears an earlier good one: -c 12 -c 30
  // gives 0.
  float clockMHz;
  // Set by -p, -v and -r and cleared by -s, so their order counts: -s -p gives 1, -p -s gives 0.
  std::int32_t noInteraction;
  // Cleared by -s, and no later option sets it again.
  std::int32_t allowChange;  // all four flags alike
};

// Also the expected result wherever an option's value is ignored, as in -l 5 or -c abc.
constexpr Expected DEFAULTS = {1, 0, nullptr, 0, 0.0f, 0, 1};

struct RuleCase {
  const char *tail;
  Expected request;
};

// Compares more strictly than ==, which holds 0.0 and -0.0 equal. Copying the bytes avoids reading
// a float through a pointer to another type.
std::uint32_t bitsOf(float value) {
  std::uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Every value, the clock as its exact bits: two requests with the same
// description are the same request.
std::string describe(const ProgrammingRequest &r) {
  // snprintf cuts a longer text to fit, so the file names in the table must stay short for the
  // whole request to be compared. Nine significant digits tell any two floats apart.
  char text[512];
  (void)snprintf(text, sizeof text, "mode %d lock %u file %s port %d clock %.9g (0x%08x) quiet %d change %d%d%d%d fixed %d %d",
           r.mode, r.lockBits, r.hexFile ? r.hexFile : "(null)", r.lptPort,
           static_cast<double>(r.clockMHz), bitsOf(r.clockMHz), r.noInteraction, r.allowChange1, r.allowChange2,
           r.allowChange3, r.allowChange4, r.fixedArg11, r.fixedArg12);
  return text;
}

std::string describe(const Expected &e) {
  // Filled by position, so it depends on the order of the fields in ProgrammingRequest. The one
  // expected flag goes into all four places, so a run that sets them apart fails, as does one that
  // changes either fixed 1.
  ProgrammingRequest r = {e.mode, e.lockBits, e.hexFile, e.lptPort, e.clockMHz,
                          e.noInteraction, e.allowChange, e.allowChange, e.allowChange,
                          e.allowChange, 1, 1};
  return describe(r);
}

// Found by GoogleTest through the argument's type; a failing case then shows its command line
// instead of the bytes of the struct.
void PrintTo(const RuleCase &c, std::ostream *out) { *out << c.tail; }

class OptionRulesTest : public testing::TestWithParam<RuleCase> {};

TEST_P(OptionRulesTest, RequestReachingTheDialog) {
  const RuleCase &c = GetParam();
  // Even the rows with unusable values expect 0: a bad number is ignored, and the line is not
  // refused for it.
  ASSERT_EQ(runLauncher(c.tail), 0) << c.tail;
  const RecordedCall *dialog = findCall(CALL_ZARNITE_DIALOG);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(describe(dialog->dialog), describe(c.request)) << c.tail;
  // The clock bit for bit, not only as printed.
  EXPECT_EQ(bitsOf(dialog->dialog.clockMHz), bitsOf(c.request.clockMHz)) << c.tail;
}

// An option that needs a value takes the rest of its word or else the whole next word, whatever
// that looks like: in -W3c14 the c14 is only trailing text, and in -l -p the -p is a bad port, so
// mode and quiet keep their defaults. A lone - or -- ends the options, and the next word is the
// file even with a leading dash. Integers wrap: -l 4294967298 is 2^32 + 2, thus port 2. -W keeps
// four bits: 16 becomes 0, and -1 becomes 15, stored as 30.
const RuleCase ruleCases[] = {
    {"", DEFAULTS},
    {"-p -l 2 -c 14.7456 app.hex", {1, 0, "app.hex", 2, 14.7456f, 1, 1}},
    {"-p", {1, 0, nullptr, 0, 0.0f, 1, 1}},
    {"-v", {3, 0, nullptr, 0, 0.0f, 1, 1}},
    {"-r x.hex", {4, 0, "x.hex", 0, 0.0f, 1, 1}},
    {"-p -v -r", {4, 0, nullptr, 0, 0.0f, 1, 1}},
    {"-s", {1, 0, nullptr, 0, 0.0f, 0, 0}},
    {"-s -p", {1, 0, nullptr, 0, 0.0f, 1, 0}},
    {"-p -s", {1, 0, nullptr, 0, 0.0f, 0, 0}},
    {"-s -v", {3, 0, nullptr, 0, 0.0f, 1, 0}},
    {"-c 12 -c 30", {1, 0, nullptr, 0, 0.0f, 0, 1}},
    {"-c 30 -c 12", {1, 0, nullptr, 0, 12.0f, 0, 1}},
    {"-c 3", {1, 0, nullptr, 0, 3.0f, 0, 1}},
    {"-c 24", {1, 0, nullptr, 0, 24.0f, 0, 1}},
    {"-c 24.0000005", {1, 0, nullptr, 0, 24.0f, 0, 1}},
    {"-c 24.000001", DEFAULTS},
    {"-c 2.9999999999", DEFAULTS},
    {"-c 14.7456MHz", {1, 0, nullptr, 0, 14.7456f, 0, 1}},
    {"-c abc", DEFAULTS},
    {"-c 0x10", DEFAULTS},
    {"-c 1d1", {1, 0, nullptr, 0, 10.0f, 0, 1}},
    {"-c nan", DEFAULTS},
    {"\"-c 12\"", {1, 0, nullptr, 0, 12.0f, 0, 1}},
    {"-c12.5", {1, 0, nullptr, 0, 12.5f, 0, 1}},
    {"-l 2 -l 5", {1, 0, nullptr, 2, 0.0f, 0, 1}},
    {"-l 0", DEFAULTS},
    {"-l 5", DEFAULTS},
    {"-l x", DEFAULTS},
    {"-l -1", DEFAULTS},
    {"-l 3x", {1, 0, nullptr, 3, 0.0f, 0, 1}},
    {"-l +4", {1, 0, nullptr, 4, 0.0f, 0, 1}},
    {"-l 4294967298", {1, 0, nullptr, 2, 0.0f, 0, 1}},
    {"-l -4294967295", {1, 0, nullptr, 1, 0.0f, 0, 1}},
    {"-l 1 -l 9 -l 0", {1, 0, nullptr, 1, 0.0f, 0, 1}},
    {"-W 3", {1, 6, nullptr, 0, 0.0f, 0, 1}},
    {"-R", {1, 1, nullptr, 0, 0.0f, 0, 1}},
    {"-R -W 3", {1, 7, nullptr, 0, 0.0f, 0, 1}},
    {"-W 3 -R", {1, 7, nullptr, 0, 0.0f, 0, 1}},
    {"-W 1 -W 2", {1, 4, nullptr, 0, 0.0f, 0, 1}},
    {"-R -W x", {1, 1, nullptr, 0, 0.0f, 0, 1}},
    {"-R -W 7 -W 0", {1, 1, nullptr, 0, 0.0f, 0, 1}},
    {"-W 16", DEFAULTS},
    {"-W -1", {1, 30, nullptr, 0, 0.0f, 0, 1}},
    {"-W 9", {1, 18, nullptr, 0, 0.0f, 0, 1}},
    {"-W 11", {1, 22, nullptr, 0, 0.0f, 0, 1}},
    {"-W 4294967295", {1, 30, nullptr, 0, 0.0f, 0, 1}},
    {"-W3c14", {1, 6, nullptr, 0, 0.0f, 0, 1}},
    {"-l -p", DEFAULTS},
    {"-p app.hex -x", {1, 0, "app.hex", 0, 0.0f, 1, 1}},
    {"app.hex extra.hex", {1, 0, "app.hex", 0, 0.0f, 0, 1}},
    {"-p -- -z.hex", {1, 0, "-z.hex", 0, 0.0f, 1, 1}},
    {"-p - -z.hex", {1, 0, "-z.hex", 0, 0.0f, 1, 1}},
    {"h", {1, 0, "h", 0, 0.0f, 0, 1}},
    {"-p \"my file.hex\"", {1, 0, "my file.hex", 0, 0.0f, 1, 1}},
    {"-p \"\" x", {1, 0, "", 0, 0.0f, 1, 1}},
    {"-pvrs /R /W9 -l3 -c 8 f", {1, 19, "f", 3, 8.0f, 0, 0}},
    // What may lead a number: white space inside a quoted value, a sign;
    // and what may not: a point, a comma, another control byte.
    {"-c \"\t12\"", {1, 0, nullptr, 0, 12.0f, 0, 1}},
    {"-l \"\t3\"", {1, 0, nullptr, 3, 0.0f, 0, 1}},
    {"-W \"\r\n3\"", {1, 6, nullptr, 0, 0.0f, 0, 1}},
    {"-l \"\v\f+4\"", {1, 0, nullptr, 4, 0.0f, 0, 1}},
    {"-c .5", DEFAULTS},
    {"-c ,12", DEFAULTS},
    {"-c -12", DEFAULTS},
    {"-c +12", {1, 0, nullptr, 0, 12.0f, 0, 1}},
    {"-c \"\b12\"", DEFAULTS},
    {"-c \"\x0e" "12\"", DEFAULTS},
    {"-l \"\b3\"", DEFAULTS},
    {"-l \"\x0e" "3\"", DEFAULTS},
    {"-l \"\x1f" "3\"", DEFAULTS},
    {"-c 12e18446744073709551616", DEFAULTS},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, OptionRulesTest, testing::ValuesIn(ruleCases));

TEST(ApplyOption, RefusesEveryResultButTheEightLetters) {
  // Letters are matched by case, so P, V, S, L, w and C are refused although their other case is
  // an option.
  const int refused[] = {'h', '?', -1, 0, 'x', 'P', 'g', 'H', ':', 'V', 'S', 'L', 'w', 'C', 255};
  for (int letter : refused) {
    ProgrammingRequest request = defaultRequest();
    EXPECT_EQ(applyOption(&request, letter, "1"), 0) << letter;
    // A refused letter must leave the request untouched.
    EXPECT_EQ(describe(request), describe(DEFAULTS)) << letter;
  }
  for (char letter : std::string("pvrsRWlc")) {
    ProgrammingRequest request = defaultRequest();
    // The result judges the letter and not its value: c returns 1 here although a clock of 1 is
    // below the range.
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
