// The launcher's entry from the command line as Windows keeps it (UTF-16):
// the program's WinMain calls it with GetCommandLineW().
#pragma once

#include "platform/win32_api.h"

// Takes the tail past the program's name by Windows' rule and spells it in
// the ANSI code page (launcher/ansi_tail.h). A word that cannot reach the
// library gets a beep and its box, and the status 1, before any window or
// library call; otherwise the spelled tail goes to launcherMain, whose
// status this returns.
int unicodeMain(HINSTANCE instance, HINSTANCE previousInstance, const wchar_t *commandLine, int showState);
