// The programming request: the twelve values handed to the programming
// dialog, in the dialog's argument order, and the rules that options apply.
#pragma once

#include <cstdint>

constexpr std::int32_t MODE_PROGRAM = 1;  // program, then verify
constexpr std::int32_t MODE_VERIFY = 3;
constexpr std::int32_t MODE_READ = 4;

constexpr std::uint32_t LOCK_READ_PROTECT = 0x01;
constexpr std::uint32_t LOCK_WRITE_FIELD = 0x1E;  // write-protect code << 1
constexpr std::uint32_t LOCK_BOOT_BLOCK = 8;      // a bit of the code itself

constexpr float CLOCK_MIN_MHZ = 3.0f;
constexpr float CLOCK_MAX_MHZ = 24.0f;

constexpr char OPTION_STRING[] = "pvrshl:W:Rc:";

struct ProgrammingRequest {
  std::int32_t mode;
  std::uint32_t lockBits;
  const char *hexFile;  // into the split command tail, or null
  std::int32_t lptPort; // 1 to 4, or 0 when none was given
  float clockMHz;       // 3.0 to 24.0, or 0.0
  std::int32_t noInteraction;
  std::int32_t allowChange1;
  std::int32_t allowChange2;
  std::int32_t allowChange3;
  std::int32_t allowChange4;
  std::int32_t fixedArg11;
  std::int32_t fixedArg12;
};

ProgrammingRequest defaultRequest();

// Applies one result of scanOption; argument is read only for W, l and c.
// Returns 1 when the option is accepted, 0 otherwise (h, '?', anything else).
// Bad values are no error: -l keeps the port, -c clears the clock.
int applyOption(ProgrammingRequest *request, int letter, const char *argument);
