#include "tests/recording_platform.h"

#include "platform/zarnite.h"

Recording recording;

// Only the addresses of these matter: four distinct, non-null values that a test can compare as
// handles.
static char moduleObject, iconObject, cursorObject, windowObject;

HMODULE fakeModuleHandle() { return reinterpret_cast<HMODULE>(&moduleObject); }
HICON fakeIcon() { return reinterpret_cast<HICON>(&iconObject); }
HCURSOR fakeCursor() { return reinterpret_cast<HCURSOR>(&cursorObject); }
HWND fakeWindow() { return reinterpret_cast<HWND>(&windowObject); }

// Clears the results too, so a test that wants a failing zarniteInit sets initResult after this
// call.
void resetRecording() {
  recording = Recording{};
  recording.initResult = 1;
  recording.dialogResult = 0;
}

// The caller fills in the slot returned. After 32 calls callCount stays at 32 and further calls go
// to spill, so a test sees the excess only through overflowed.
static RecordedCall *record(CallKind kind) {
  static RecordedCall spill;  // overflow lands here and is flagged
  if (recording.callCount == MAX_RECORDED_CALLS) {
    recording.overflowed = true;
    spill = RecordedCall{};
    return &spill;
  }
  // The slot is cleared before use, so fields that do not belong to this kind of call read as zero
  // or null.
  RecordedCall *call = &recording.calls[recording.callCount++];
  *call = RecordedCall{};
  call->kind = kind;
  return call;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  record(CALL_GET_MODULE_HANDLE)->resourceName = moduleName;
  return fakeModuleHandle();
}

// iconName may be a resource number in pointer form, so the pointer is stored and never read as
// text.
HICON LoadIconA(HINSTANCE instance, LPCSTR iconName) {
  RecordedCall *call = record(CALL_LOAD_ICON);
  call->instance = instance;
  call->resourceName = iconName;
  return fakeIcon();
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
  RecordedCall *call = record(CALL_LOAD_CURSOR);
  call->instance = instance;
  call->resourceName = cursorName;
  return fakeCursor();
}

// The structure is copied because the caller's may be a local variable; the strings it points to
// are not, and must outlive the checks.
ATOM RegisterClassA(const WNDCLASSA *windowClass) {
  record(CALL_REGISTER_CLASS)->windowClass = *windowClass;
  return 0xC001;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName,
                     DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  record(CALL_CREATE_WINDOW)->window = {exStyle, className, windowName, style, x, y,
                                        width, height, parent, menu, instance, param};
  return fakeWindow();
}

// The distinctive result lets a test see that a window procedure passed this value on.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  record(CALL_DEF_WINDOW_PROC)->message = {window, message, wParam, lParam};
  return FAKE_DEF_WINDOW_PROC_RESULT;
}

void PostQuitMessage(int exitCode) { record(CALL_POST_QUIT_MESSAGE)->exitCode = exitCode; }

BOOL MessageBeep(UINT type) {
  record(CALL_MESSAGE_BEEP)->beepType = type;
  return 1;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  record(CALL_MESSAGE_BOX)->box = {owner, text, caption, type};
  return IDOK;
}

int MessageBoxW(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type) {
  record(CALL_MESSAGE_BOX_W)->wideBox = {owner, text, caption, type};
  return IDOK;
}

std::int32_t zarniteInit(void) {
  record(CALL_ZARNITE_INIT);
  return recording.initResult;
}

std::int32_t zarniteProgramDialog(std::int32_t mode, std::uint32_t lockBits,
                                  const char *hexFile, std::int32_t lptPort,
                                  float clockMHz, std::int32_t noInteraction,
                                  std::int32_t allowChange1, std::int32_t allowChange2,
                                  std::int32_t allowChange3, std::int32_t allowChange4,
                                  std::int32_t fixedArg11, std::int32_t fixedArg12) {
  // The braces fill the fields by position, so the order here must stay that of
  // ZarniteDialogValues.
  record(CALL_ZARNITE_DIALOG)->dialog = {mode, lockBits, hexFile, lptPort, clockMHz,
                                         noInteraction, allowChange1, allowChange2,
                                         allowChange3, allowChange4, fixedArg11, fixedArg12};
  return recording.dialogResult;
}

std::int32_t zarniteRelease(void) {
  record(CALL_ZARNITE_RELEASE);
  return 1;
}
