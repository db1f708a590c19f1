// The program's entry on Windows.
#include "args/program_name.h"
#include "launcher/launcher_main.h"
#include "launcher/usage_message.h"

// Windows caps a command line at 32767 UTF-16 units, and no code page spells
// one unit in more than three bytes (UTF-8; a DBCS page takes two).
static char ansiTail[32767 * 3 + 1];

// The tail in the ANSI code page, or null when a character of it has no
// exact spelling there. GetCommandLineA is no substitute: Windows makes it
// by "best fit", so a fullwidth hyphen arrives as '-' and 'Ł' as 'L', a
// command line that nobody typed. The program's own path is not converted:
// wherever it lives, it runs.
static char *exactAnsiTail() {
  const wchar_t *tail = skipProgramName(GetCommandLineW());
  const int room = static_cast<int>(sizeof ansiTail);
  if (GetACP() == CP_UTF8) {
    // UTF-8 takes neither best fit nor a default character, and spells
    // every character but an unpaired surrogate, which this flag refuses.
    int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, tail, -1, ansiTail, room, nullptr, nullptr);
    return length > 0 ? ansiTail : nullptr;
  }
  BOOL usedDefault = FALSE;
  int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, tail, -1, ansiTail, room, nullptr, &usedDefault);
  return length > 0 && !usedDefault ? ansiTail : nullptr;
}

// MinGW's start-up computes WinMain's tail by a rule of its own (it pairs
// double quotes across the program name and takes bytes from 0x80 up for
// blanks), so the tail is taken here, by Windows' rule.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showState) {
  char *tail = exactAnsiTail();
  if (tail == nullptr) {
    showUsage();
    return 1;
  }
  return launcherMain(instance, previousInstance, tail, showState);
}
