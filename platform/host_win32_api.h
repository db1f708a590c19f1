// Just the Win32 types, constants and calls the launcher uses, for building
// it off Windows. Two implementations: host_win32_runtime.cc for the program,
// and the recording fake in tests/. MessageBoxW only the fake has: the host
// program takes its words as 8-bit arguments, never the UTF-16 command
// line that the Unicode entry reads.
#pragma once

#include <cstdint>

#define WINAPI
#define CALLBACK

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using ATOM = unsigned short;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char *;
using LPCSTR = const char *;
using LPVOID = void *;

// Every handle name below is the same pointer type, so a host build does not notice an HICON
// passed where an HWND belongs.
struct HostHandle;  // never defined: handles are opaque
using HANDLE = HostHandle *;
using HWND = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HBRUSH = HANDLE;
using HMENU = HANDLE;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The field order is part of the contract: registerMainWindowClass fills the record by position,
// not by name.
struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Carries a small number in a pointer argument in place of a name; it must not be dereferenced.
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(id)))
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
// The same number as the icon's is no clash, since LoadIconA and LoadCursorA look up different
// kinds of resource.
#define IDC_ARROW MAKEINTRESOURCEA(32512)

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_OWNDC = 0x0020;
constexpr int COLOR_WINDOW = 5;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr int IDOK = 1;

HMODULE GetModuleHandleA(LPCSTR moduleName);
HICON LoadIconA(HINSTANCE instance, LPCSTR iconName);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName);
ATOM RegisterClassA(const WNDCLASSA *windowClass);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                     DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL MessageBeep(UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type);
