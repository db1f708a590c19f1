// A stand-in for the programming library, for tests and demonstrations.
// ZARNITE_RECORD=<path>: every call appends one JSON line to that file.
//
// The real library is closed, so the tests build variants of this one
// source, each a way that library could be built (see CMakeLists.txt):
//   ZARNITE_STDCALL            __stdcall, which removes its own arguments
//   ZARNITE_LOADS_HELPER       zarniteInit loads zhelper.dll by name, as a
//                              library loads a port driver, and records the
//                              file it got ("helper")
//   ZARNITE_RUNS_MESSAGE_LOOP  the dialog destroys the launcher's hidden
//                              window and runs a message loop until WM_QUIT,
//                              and records the quit code ("quitCode")
// ZARNITE_INIT_RESULT, ZARNITE_DIALOG_RESULT: what those two calls return.
// The dialog also says whether the hex file opens by the name it received,
// as an 8-bit library would open it, and its size.
// Without ZARNITE_RECORD the dialog shows what it received: on stdout on the
// host, in a message box captioned "zarnite stand-in" on Windows. It programs
// nothing.
//
// Every record line also holds "stack": the caller's stack pointer at the
// call, just past the return address. The launcher makes its three calls
// from one function at one depth, so the three are equal when launcher and
// library agree on the calling convention; when they disagree on who removes
// the dialog's 48 bytes of arguments, the release's stack is 48 bytes off,
// which nothing else that the launcher does would show.
#define ZARNITE_BUILDING_LIBRARY
#include "platform/zarnite.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

// A macro, so that the frame is the exported function's own.
#define CALLER_STACK() \
  (static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))) + \
   2ull * sizeof(void *))

namespace {

int resultFromEnvironment(const char *name, int fallback) {
  const char *text = getenv(name);
  return text != nullptr && *text != '\0' ? static_cast<int>(strtol(text, nullptr, 10)) : fallback;
}

// The record's path is read and opened in UTF-16 on Windows, so that a
// record in a folder of any name (%CD%\dry-run.txt in C:\Users\Łukasz)
// is written.
#ifdef _WIN32
const wchar_t *recordPath() {
  static wchar_t path[32768];
  DWORD length = GetEnvironmentVariableW(L"ZARNITE_RECORD", path, sizeof path / sizeof *path);
  return length > 0 && length < sizeof path / sizeof *path ? path : nullptr;
}

FILE *openRecord() { return _wfopen(recordPath(), L"ab"); }
#else
const char *recordPath() {
  const char *path = getenv("ZARNITE_RECORD");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

FILE *openRecord() { return fopen(recordPath(), "ab"); }
#endif

// A record that cannot be written shows as a missing line to whoever reads it.
void appendRecord(const char *line) {
  FILE *file = openRecord();
  if (file == nullptr) return;
  (void)fputs(line, file);
  (void)fputs("\n", file);
  (void)fclose(file);
}

// Formatted text at the end of line; what does not fit is cut. The format
// attribute checks every call as printf's own are checked.
// NOLINTNEXTLINE(cert-dcl50-cpp)
__attribute__((format(printf, 3, 4))) void appendf(char *line, size_t size, const char *format, ...) {
  size_t used = strlen(line);
  va_list values;
  va_start(values, format);
  // The analyzer does not see va_start on this target's va_list.
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  (void)vsnprintf(line + used, size - used, format, values);
  va_end(values);
}

// Bytes 0x20 to 0x7E as themselves, every other byte as \u00XX.
void appendJsonText(char *out, size_t size, const char *text) {
  if (text == nullptr) {
    appendf(out, size, "null");
    return;
  }
  char *p = out + strlen(out);
  const char *end = out + size - 8;
  *p++ = '"';
  for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0 && p < end; c++) {
    if (*c == '"' || *c == '\\') {
      *p++ = '\\';
      *p++ = static_cast<char>(*c);
    } else if (*c >= 0x20 && *c <= 0x7E) {
      *p++ = static_cast<char>(*c);
    } else {
      p += snprintf(p, 7, "\\u%04x", *c);  // always 6 characters
    }
  }
  *p++ = '"';
  *p = '\0';
}

void appendCallRecord(const char *call, unsigned long long stack, const char *extras = "") {
  char line[2048];
  (void)snprintf(line, sizeof line, "{\"call\":\"%s\",\"stack\":\"0x%llx\"%s}", call, stack, extras);
  appendRecord(line);
}

unsigned floatBits(float value) {
  unsigned bits;
  static_assert(sizeof bits == sizeof value, "a float is 32 bits");
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

#ifdef _WIN32
struct MainWindowSearch {
  HWND found;
};

BOOL CALLBACK findMainWindow(HWND window, LPARAM context) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[64], title[64];
  if (process == GetCurrentProcessId() && GetClassNameA(window, className, sizeof className) &&
      strcmp(className, "TolvexWndClass") == 0 && GetWindowTextA(window, title, sizeof title) &&
      strcmp(title, "TolvexApp") == 0) {
    reinterpret_cast<MainWindowSearch *>(context)->found = window;
    return FALSE;
  }
  return TRUE;
}

// The launcher's hidden window in this process. Other copies of the
// launcher may be running, each with a window of the same class and title,
// and a window of another process is not ours to destroy.
HWND ownMainWindow() {
  MainWindowSearch search = {nullptr};
  EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void appendMainWindow(char *out, size_t size) {
  HWND mainWindow = ownMainWindow();
  if (mainWindow == nullptr) {
    appendf(out, size, ",\"mainWindow\":false");
    return;
  }
  appendf(out, size,
           ",\"mainWindow\":true,\"mainWindowVisible\":%s,\"mainWindowEnabled\":%s,"
           "\"mainWindowStyle\":\"0x%08lx\"",
           IsWindowVisible(mainWindow) ? "true" : "false",
           IsWindowEnabled(mainWindow) ? "true" : "false",
           static_cast<unsigned long>(GetWindowLongA(mainWindow, GWL_STYLE)) & 0xFFFFFFFFul);
}
#endif

#if defined(_WIN32) && defined(ZARNITE_LOADS_HELPER)
// Where the helper that a load by name found came from (null: none), and
// the process's DLL directory at the time, in UTF-8 ("" when none is set).
void appendHelper(char *out, size_t size) {
  appendf(out, size, ",\"helper\":");
  HMODULE helper = LoadLibraryA("zhelper.dll");
  char path[MAX_PATH * 2] = "";
  if (helper != nullptr) GetModuleFileNameA(helper, path, sizeof path);
  appendJsonText(out, size, helper != nullptr ? path : nullptr);
  wchar_t directory[MAX_PATH] = L"";
  char utf8[MAX_PATH * 3] = "";
  if (GetDllDirectoryW(MAX_PATH, directory) < MAX_PATH)
    WideCharToMultiByte(CP_UTF8, 0, directory, -1, utf8, sizeof utf8, nullptr, nullptr);
  appendf(out, size, ",\"dllDirectory\":");
  appendJsonText(out, size, utf8);
}
#endif

#if defined(_WIN32) && defined(ZARNITE_RUNS_MESSAGE_LOOP)
// What a dialog that ends the application might do: destroy the launcher's
// main window and dispatch until the quit message that its window
// procedure posts. A timer ends the wait if no quit message comes.
void appendQuitCode(char *out, size_t size) {
  HWND mainWindow = ownMainWindow();
  appendf(out, size, ",\"destroyed\":%s", mainWindow != nullptr && DestroyWindow(mainWindow) ? "true" : "false");
  SetTimer(nullptr, 0, 10000, nullptr);
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0 && message.message != WM_TIMER) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (got == 0)
    appendf(out, size, ",\"quitCode\":%ld", static_cast<long>(message.wParam));
  else
    appendf(out, size, ",\"quitCode\":null");
}
#endif

// Whether a library that opens the hex file by the name it received, as an
// 8-bit library does, finds it, and its size then; -1 when it does not.
#ifdef _WIN32
// CreateFileA, which on Windows opens no name whose full path has MAX_PATH
// (260) characters or more. Wine takes a little more (exactly 260, and a
// relative name in a working folder of any depth), and msvcrt's fopen under
// Wine any length, so the rule is held to here as Windows holds to it.
long hexFileSize(const char *hexFile) {
  if (hexFile == nullptr) return -1;
  char fullPath[MAX_PATH];
  DWORD fullLength = GetFullPathNameA(hexFile, sizeof fullPath, fullPath, nullptr);
  if (fullLength == 0 || fullLength >= MAX_PATH) return -1;
  HANDLE file = CreateFileA(hexFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  DWORD high = 0, low = GetFileSize(file, &high);
  CloseHandle(file);
  return high == 0 && low <= 0x7FFFFFFF ? static_cast<long>(low) : -1;
}
#else
long hexFileSize(const char *hexFile) {
  FILE *file = hexFile != nullptr ? fopen(hexFile, "rb") : nullptr;
  if (file == nullptr) return -1;
  long size = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
  (void)fclose(file);
  return size;
}
#endif

const char *modeName(int mode) {
  switch (mode) {
  case 1: return "program and verify";
  case 3: return "verify";
  case 4: return "read";
  default: return "unknown";
  }
}

// Each line of the summary is a label, a tab and a value. Every label is 8
// to 15 characters long with its indent, and about as wide in a proportional
// font, so that the tab takes each value to one column: the 16th in a
// terminal, the second tab stop in a message box, which expands tabs.
void appendLabel(char *out, size_t size, const char *label) { appendf(out, size, "  %s\t", label); }

void appendProtection(char *out, size_t size, unsigned lockBits) {
  unsigned code = lockBits >> 1 & 15;
  unsigned area = code & 7;
  appendLabel(out, size, "read protect");
  appendf(out, size, "%s\n", lockBits & 1 ? "yes, the whole memory" : "no");
  appendLabel(out, size, "write protect");
  if (area == 0)
    appendf(out, size, "code %u: no area", code);
  else if (area == 7)
    appendf(out, size, "code %u: all of the memory", code);
  else
    appendf(out, size, "code %u: the upper %u bytes", code, 512u << (area - 1));
  appendf(out, size, "%s\n", code & 8 ? ", and the boot block" : "");
}

void appendSummary(char *out, size_t size, const ZarniteDialogValues &v) {
  appendf(out, size, "zarnite stand-in: programming dialog\n");
  appendLabel(out, size, "operation");
  appendf(out, size, "%s (mode %d)\n", modeName(v.mode), static_cast<int>(v.mode));
  appendLabel(out, size, "hex file name");
  appendf(out, size, "%s\n", v.hexFile != nullptr ? v.hexFile : "(none)");
  appendLabel(out, size, "by that name");
  long fileSize = hexFileSize(v.hexFile);
  if (v.hexFile == nullptr)
    appendf(out, size, "(no file)\n");
  else if (fileSize >= 0)
    appendf(out, size, "the file opens: %ld bytes\n", fileSize);
  else
    appendf(out, size, "no file opens (none yet, or not there)\n");
  appendLabel(out, size, "parallel port");
  if (v.lptPort != 0)
    appendf(out, size, "LPT%d\n", static_cast<int>(v.lptPort));
  else
    appendf(out, size, "(not given: 0)\n");
  appendLabel(out, size, "target clock");
  if (v.clockMHz != 0.0f)
    appendf(out, size, "%.7g MHz\n", static_cast<double>(v.clockMHz));
  else
    appendf(out, size, "(not given: 0.0)\n");
  appendProtection(out, size, v.lockBits);
  appendLabel(out, size, "interaction");
  appendf(out, size, "%s\n", v.noInteraction ? "none: given or default values" : "the user works the dialog");
  appendLabel(out, size, "may change");
  appendf(out, size, "%d %d %d %d\n", static_cast<int>(v.allowChange1), static_cast<int>(v.allowChange2),
          static_cast<int>(v.allowChange3), static_cast<int>(v.allowChange4));
  appendLabel(out, size, "fixed values");
  appendf(out, size, "%d %d\n", static_cast<int>(v.fixedArg11), static_cast<int>(v.fixedArg12));
}

// The dialog's record line, up to what only Windows adds.
void appendDialogRecord(char *out, size_t size, const ZarniteDialogValues &v, unsigned long long stack) {
  appendf(out, size, "{\"call\":\"zarniteProgramDialog\",\"mode\":%d,\"lockBits\":%u,\"hexFile\":",
          static_cast<int>(v.mode), static_cast<unsigned>(v.lockBits));
  appendJsonText(out, size, v.hexFile);
  appendf(out, size,
          ",\"lptPort\":%d,\"clockMHz\":\"0x%08x\",\"noInteraction\":%d,"
          "\"allowChange1\":%d,\"allowChange2\":%d,\"allowChange3\":%d,\"allowChange4\":%d,"
          "\"fixedArg11\":%d,\"fixedArg12\":%d,\"stack\":\"0x%llx\",\"clockValue\":%.9g",
          static_cast<int>(v.lptPort), floatBits(v.clockMHz), static_cast<int>(v.noInteraction),
          static_cast<int>(v.allowChange1), static_cast<int>(v.allowChange2), static_cast<int>(v.allowChange3),
          static_cast<int>(v.allowChange4), static_cast<int>(v.fixedArg11), static_cast<int>(v.fixedArg12), stack,
          static_cast<double>(v.clockMHz));
  long fileSize = hexFileSize(v.hexFile);
  if (fileSize >= 0)
    appendf(out, size, ",\"hexFileOpened\":true,\"hexFileSize\":%ld", fileSize);
  else
    appendf(out, size, ",\"hexFileOpened\":false");
}

// Where the real dialog would open: on the host, the summary on stdout; on
// Windows, where a GUI program has no console, a message box that holds the
// run until it is closed, as the real dialog does.
void showSummary(const char *summary) {
#ifdef _WIN32
  (void)MessageBoxA(nullptr, summary, "zarnite stand-in", MB_OK | MB_ICONINFORMATION);
#else
  (void)fputs(summary, stdout);
  (void)fflush(stdout);
#endif
}

}  // namespace

std::int32_t ZARNITE_CALL zarniteInit(void) {
#if defined(_WIN32) && defined(ZARNITE_LOADS_HELPER)
  char helper[MAX_PATH * 6 + MAX_PATH * 18 + 64] = "";
  appendHelper(helper, sizeof helper);
  if (recordPath() != nullptr) appendCallRecord("zarniteInit", CALLER_STACK(), helper);
#else
  if (recordPath() != nullptr) appendCallRecord("zarniteInit", CALLER_STACK());
#endif
  return resultFromEnvironment("ZARNITE_INIT_RESULT", 1);
}

std::int32_t ZARNITE_CALL zarniteProgramDialog(
    std::int32_t mode, std::uint32_t lockBits, const char *hexFile,
    std::int32_t lptPort, float clockMHz, std::int32_t noInteraction,
    std::int32_t allowChange1, std::int32_t allowChange2,
    std::int32_t allowChange3, std::int32_t allowChange4,
    std::int32_t fixedArg11, std::int32_t fixedArg12) {
  const ZarniteDialogValues values = {mode, lockBits, hexFile, lptPort, clockMHz, noInteraction, allowChange1,
                                      allowChange2, allowChange3, allowChange4, fixedArg11, fixedArg12};
  // A hex file name is at most as long as the launcher's room for a tail
  // in the code page (ANSI_TAIL_ROOM, under 100000 bytes); each byte takes <= 6.
  static char line[6 * 100000 + 1024];
  line[0] = '\0';
  if (recordPath() == nullptr) {
    appendSummary(line, sizeof line, values);
    showSummary(line);
    return resultFromEnvironment("ZARNITE_DIALOG_RESULT", 0);
  }
  appendDialogRecord(line, sizeof line, values, CALLER_STACK());
#ifdef _WIN32
  appendMainWindow(line, sizeof line);
#endif
#if defined(_WIN32) && defined(ZARNITE_RUNS_MESSAGE_LOOP)
  appendQuitCode(line, sizeof line);
#endif
  appendf(line, sizeof line, "}");
  appendRecord(line);
  return resultFromEnvironment("ZARNITE_DIALOG_RESULT", 0);
}

std::int32_t ZARNITE_CALL zarniteRelease(void) {
  if (recordPath() != nullptr) appendCallRecord("zarniteRelease", CALLER_STACK());
  return 1;
}
