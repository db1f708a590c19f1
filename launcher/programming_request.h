// The programming request: the twelve values handed to the programming
// dialog, with the launcher's defaults and the codes that options set.
#pragma once

#include <cstdint>

#include "platform/zarnite.h"

// What the dialog receives, value for value.
using ProgrammingRequest = ZarniteDialogValues;

constexpr std::int32_t MODE_PROGRAM = 1;  // program, then verify
constexpr std::int32_t MODE_VERIFY = 3;
constexpr std::int32_t MODE_READ = 4;

constexpr std::uint32_t LOCK_READ_PROTECT = 0x01;
// The write-protect code << 1; the code's own 8 protects the boot block.
constexpr std::uint32_t LOCK_WRITE_FIELD = 0x1E;

ProgrammingRequest defaultRequest();
