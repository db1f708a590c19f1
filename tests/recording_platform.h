// A fake platform and programming library for the unit tests: every call is
// recorded with all its arguments, in fixed storage so that recording never
// touches the heap.
#pragma once

#include <cstdint>

#include "platform/zarnite.h"
#include "platform/win32_api.h"

enum CallKind {
  CALL_GET_MODULE_HANDLE,
  CALL_LOAD_ICON,
  CALL_LOAD_CURSOR,
  CALL_REGISTER_CLASS,
  CALL_CREATE_WINDOW,
  CALL_DEF_WINDOW_PROC,
  CALL_POST_QUIT_MESSAGE,
  CALL_MESSAGE_BEEP,
  CALL_MESSAGE_BOX,
  CALL_MESSAGE_BOX_W,
  CALL_ZARNITE_INIT,
  CALL_ZARNITE_DIALOG,
  CALL_ZARNITE_RELEASE,
};

// A run that reaches the dialog: its calls, in order.
constexpr CallKind FULL_RUN_CALLS[] = {
    CALL_GET_MODULE_HANDLE, CALL_LOAD_ICON,     CALL_LOAD_CURSOR,  CALL_REGISTER_CLASS,
    CALL_GET_MODULE_HANDLE, CALL_CREATE_WINDOW, CALL_ZARNITE_INIT, CALL_ZARNITE_DIALOG,
    CALL_ZARNITE_RELEASE};
constexpr int FULL_RUN_CALL_COUNT = sizeof FULL_RUN_CALLS / sizeof *FULL_RUN_CALLS;

struct CreateWindowArgs {
  DWORD exStyle;
  LPCSTR className;
  LPCSTR windowName;
  DWORD style;
  int x, y, width, height;
  HWND parent;
  HMENU menu;
  HINSTANCE instance;
  LPVOID param;
};

struct MessageBoxArgs {
  HWND owner;
  LPCSTR text;
  LPCSTR caption;
  UINT type;
};

struct WideMessageBoxArgs {
  HWND owner;
  const wchar_t *text;
  const wchar_t *caption;
  UINT type;
};

struct WindowMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct RecordedCall {
  CallKind kind;
  LPCSTR resourceName;    // GetModuleHandleA, LoadIconA, LoadCursorA
  HINSTANCE instance;     // LoadIconA, LoadCursorA
  WNDCLASSA windowClass;  // RegisterClassA
  CreateWindowArgs window;
  WindowMessage message;  // DefWindowProcA
  int exitCode;           // PostQuitMessage
  UINT beepType;          // MessageBeep
  MessageBoxArgs box;
  WideMessageBoxArgs wideBox;
  ZarniteDialogValues dialog;  // zarniteProgramDialog, all twelve values
};

constexpr int MAX_RECORDED_CALLS = 32;

struct Recording {
  RecordedCall calls[MAX_RECORDED_CALLS];
  int callCount;
  bool overflowed;
  std::int32_t initResult;    // what zarniteInit returns
  std::int32_t dialogResult;  // what zarniteProgramDialog returns
};

extern Recording recording;

// No calls, zarniteInit succeeds, the dialog returns 0.
void resetRecording();

// The handles the fake hands out.
HMODULE fakeModuleHandle();
HICON fakeIcon();
HCURSOR fakeCursor();
HWND fakeWindow();
constexpr LRESULT FAKE_DEF_WINDOW_PROC_RESULT = 0x5A5A;
