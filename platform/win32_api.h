// The Win32 names the launcher calls: the real ones on Windows, our own
// small host layer elsewhere.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "platform/host_win32_api.h"
#endif
