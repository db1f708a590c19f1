// The program's entry on Windows.
#include "args/program_name.h"
#include "launcher/launcher_main.h"

// The tail that MinGW's start-up passes differs from Windows' own rule: it
// pairs double quotes across the program name, and it compares signed chars,
// so that a name or tail byte from 0x80 up counts as a blank ("Übung.hex"
// would arrive as "bung.hex"). The tail is cut here by Windows' rule instead,
// in the process's own command-line buffer, which is writable.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showState) {
  return launcherMain(instance, previousInstance, skipProgramName(GetCommandLineA()), showState);
}
