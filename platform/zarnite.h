// The programming library, zarnite.dll on Windows, imported by name.
//
// Declared __cdecl, the C default, whose exported names are undecorated
// (zarniteInit, not _zarniteInit@0) as zarnite.def lists them. A __stdcall
// library exported through a module-definition file looks the same from
// outside, so the launcher does not rely on the declaration: it calls
// through zarnite_calls.h. ZARNITE_STDCALL builds the stand-in that way.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(__x86_64__) && !defined(_M_X64) && defined(ZARNITE_STDCALL)
#define ZARNITE_CALL __stdcall
#elif defined(_WIN32) && !defined(__x86_64__) && !defined(_M_X64)
#define ZARNITE_CALL __cdecl
#else
#define ZARNITE_CALL
#endif

#if defined(_WIN32) && defined(ZARNITE_BUILDING_LIBRARY)
#define ZARNITE_API extern "C" __declspec(dllexport)
#elif defined(_WIN32)
#define ZARNITE_API extern "C" __declspec(dllimport)
#else
#define ZARNITE_API extern "C" __attribute__((visibility("default")))
#endif

// The twelve values that the programming dialog takes, in its argument
// order. The launcher's request is this record, and the stand-in and the
// tests' fake library describe what they received with it.
struct ZarniteDialogValues {
  std::int32_t mode;        // 1 program and verify, 3 verify, 4 read
  std::uint32_t lockBits;   // bit 0 read-protect, bits 1 to 4 the write-protect code
  const char *hexFile;      // in the ANSI code page, or null
  std::int32_t lptPort;     // 1 to 4 for LPT1 to LPT4, or 0
  float clockMHz;           // 3.0 to 24.0, or 0.0
  std::int32_t noInteraction;
  std::int32_t allowChange1;
  std::int32_t allowChange2;
  std::int32_t allowChange3;
  std::int32_t allowChange4;
  std::int32_t fixedArg11;
  std::int32_t fixedArg12;
};

// Nonzero: the library is ready.
ZARNITE_API std::int32_t ZARNITE_CALL zarniteInit(void);

// Runs the programming dialog and returns when it is closed. clockMHz is a
// single-precision value on purpose: it must never be widened to double.
ZARNITE_API std::int32_t ZARNITE_CALL zarniteProgramDialog(
    std::int32_t mode, std::uint32_t lockBits, const char *hexFile,
    std::int32_t lptPort, float clockMHz, std::int32_t noInteraction,
    std::int32_t allowChange1, std::int32_t allowChange2,
    std::int32_t allowChange3, std::int32_t allowChange4,
    std::int32_t fixedArg11, std::int32_t fixedArg12);

ZARNITE_API std::int32_t ZARNITE_CALL zarniteRelease(void);
