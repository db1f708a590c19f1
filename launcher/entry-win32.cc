// The program's entry on Windows: what only Windows has.
#include "launcher/unicode_entry.h"
#include "platform/win32_api.h"

// Windows looks for a library named without a path in the working folder
// too, and build scripts and tool menus run the program in the user's
// project folder, which may hold anything. Naming the program's own folder
// as the DLL directory takes the working folder out of every later search,
// so whatever zarnite.dll loads by name (a port driver, say) comes from
// beside the program, the system or the PATH. SetDllDirectoryW came with
// Windows XP SP1 and is looked up, so that Windows 2000 still runs the
// program, with the old search. The folder is taken in UTF-16: a folder
// named Łukasz has no ANSI spelling on most machines.
static wchar_t programFolder[32768];

static void keepWorkingFolderOutOfLibrarySearch() {
  // No Windows path is longer than 32767 units (a UNICODE_STRING counts its
  // bytes in 16 bits), so the name always fits whole; a failed call gives 0.
  DWORD end = GetModuleFileNameW(nullptr, programFolder, sizeof programFolder / sizeof *programFolder);
  // Up to the last backslash, kept: "C:" alone would name a working folder.
  while (end > 0 && programFolder[end - 1] != L'\\') end--;
  if (end == 0) return;
  programFolder[end] = L'\0';
  using SetDllDirectoryFunction = BOOL(WINAPI *)(const wchar_t *);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  FARPROC found = kernel != nullptr ? GetProcAddress(kernel, "SetDllDirectoryW") : nullptr;
  if (found == nullptr) return;
  reinterpret_cast<SetDllDirectoryFunction>(reinterpret_cast<void (*)()>(found))(programFolder);
}

// MinGW's start-up computes WinMain's tail by a rule of its own (it pairs
// double quotes across the program name and takes bytes from 0x80 up for
// blanks), so the tail is taken here, by Windows' rule, from the Unicode
// command line: GetCommandLineA is Windows' "best fit" of it, where a
// fullwidth hyphen arrives as '-' and 'Ł' as 'L', a command line that
// nobody typed. The program's own path is not converted: wherever it lives,
// it runs.
// The platform's declaration names the parameters in a style of its own.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showState) {
  keepWorkingFolderOutOfLibrarySearch();
  return unicodeMain(instance, previousInstance, GetCommandLineW(), showState);
}
