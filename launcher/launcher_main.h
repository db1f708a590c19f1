// The launcher's entry: the program's WinMain.
#pragma once

#include "platform/win32_api.h"

// Turns the command tail into a programming request and runs the programming
// dialog with it. Splits commandTail in place. Returns the exit status: 0
// once the dialog has run, 1 when the command line was refused (after the
// usage box) or the library failed to initialise.
int launcherMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showState);
