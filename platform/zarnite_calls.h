// How the launcher calls the programming library. zarnite.dll is closed: on
// 32-bit x86 it may have been built __cdecl or __stdcall (both export the
// names undecorated), so the launcher does not trust any declaration of who
// removes the arguments. Every call leaves the caller's stack pointer as it
// found it, whatever the library did with its arguments.
#pragma once

#include <cstdint>

#include "platform/zarnite.h"

enum ZarniteOperation { ZARNITE_INIT, ZARNITE_PROGRAM_DIALOG, ZARNITE_RELEASE };

// Calls one of the library's three functions and returns its result. The
// dialog gets the twelve values in their order, the clock as a 32-bit
// single; the other two read nothing of them. One function for all three,
// so that each call is made from the same frame.
std::int32_t callZarnite(ZarniteOperation operation, const ZarniteDialogValues &values);
