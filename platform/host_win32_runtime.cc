// The host stand-in for the Win32 services: windows exist only as handles,
// and the message box is written to stderr.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "platform/host_win32_api.h"

static char moduleHandle, iconHandle, cursorHandle, windowHandle;

template <typename Handle>
static Handle handleTo(char *object) {
  return reinterpret_cast<Handle>(object);
}

HMODULE GetModuleHandleA(LPCSTR) { return handleTo<HMODULE>(&moduleHandle); }
HICON LoadIconA(HINSTANCE, LPCSTR) { return handleTo<HICON>(&iconHandle); }
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return handleTo<HCURSOR>(&cursorHandle); }
ATOM RegisterClassA(const WNDCLASSA *) { return 1; }

HWND CreateWindowExA(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND,
                     HMENU, HINSTANCE, LPVOID) {
  return handleTo<HWND>(&windowHandle);
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }
void PostQuitMessage(int) {}

BOOL MessageBeep(UINT) {
  if (isatty(STDERR_FILENO)) (void)fputs("\a", stderr);
  return 1;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT) {
  (void)fprintf(stderr, "%s\n%s\n", caption, text);  // nowhere to report a failure
  return IDOK;
}
