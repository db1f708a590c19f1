// A Windows console program that the Wine tests run beside tolvex.exe:
//   run <program> <file>   start <program> with the command line held in
//                          <file>, byte for byte; print its process id
//                          ("started") at once, then its whole status, and
//                          exit with it
//   runs <program> <file> <record>
//                          start <program> once for each NUL-ended command
//                          line in <file>, a few at a time, closing any box
//                          shown; as each ends, write to <record> what its
//                          library recorded, then {"run":i,"status":s,"box":...}
//                          with the box's caption and texts, or null (and
//                          "stopped" when the helper ended it)
//   wruns <program> <file> <record>
//                          the same with UTF-16LE command lines, each ended by
//                          U+0000, started through CreateProcessW, as Windows
//                          starts a program from a Unicode command line
//   box <caption> <milliseconds>
//                          wait for a message box with that caption; print
//                          what it shows, its window and its process
//   close <caption> <milliseconds>
//                          wait for a message box with that caption, print
//                          its text and close it by its OK button
//   kill <pid>             end a process (what a failed test left behind)
//   short <path>           print the short name that Windows gives the file
//                          or folder at path, in UTF-8 (null when none)
//   resources <program>    print the program's resource types, its icon
//                          group 101 and its version
//   windows                print whether the helper runs through WoW64, and
//                          the process that holds the desktop (Wine's explorer)
//   hold <file>            keep the session's desktop open: start it, write
//                          the helper's process id to <file>, then wait
//                          until killed
//   hold <file> <class> <title>
//                          the same with a topmost hidden window of that
//                          class and title, which a search by name finds
//                          before any other program's
// Output is one JSON object on stdout.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "tests/json_text.h"

namespace {

// The program to start, as the helper's own command line gave it: the 8-bit
// form is Windows' best fit of the UTF-16 one, which holds the exact path.
struct Program {
  const char *path;
  const wchar_t *widePath;
};

// Starts the program with this command line: 8-bit text through
// CreateProcessA, or UTF-16 through CreateProcessW, as Windows starts a
// program from a Unicode command line. A loaded Wine now and then fails to
// start a process; a start that failed ran nothing, so it is tried again a
// few times before it counts.
bool startProgram(const Program &program, char *commandLine, bool wide, PROCESS_INFORMATION *process) {
  for (int attempt = 0; attempt < 5; attempt++, Sleep(200)) {
    if (wide) {
      STARTUPINFOW startup = {};
      startup.cb = sizeof startup;
      if (CreateProcessW(program.widePath, reinterpret_cast<wchar_t *>(commandLine), nullptr, nullptr, FALSE, 0,
                         nullptr, nullptr, &startup, process))
        return true;
    } else {
      STARTUPINFOA startup = {};
      startup.cb = sizeof startup;
      if (CreateProcessA(program.path, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, process))
        return true;
    }
  }
  return false;
}

int run(const char *program, const char *file) {
  static char commandLine[65536];
  FILE *in = fopen(file, "rb");
  if (in == nullptr) return 200;
  size_t length = fread(commandLine, 1, sizeof commandLine - 1, in);
  (void)fclose(in);
  commandLine[length] = '\0';
  PROCESS_INFORMATION process = {};
  if (!startProgram({program, nullptr}, commandLine, false, &process)) {
    printf("{\"status\":\"not started\",\"error\":%lu}\n", GetLastError());
    return 201;
  }
  printf("{\"started\":%lu}\n", static_cast<unsigned long>(process.dwProcessId));
  (void)fflush(stdout);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 202;
  GetExitCodeProcess(process.hProcess, &status);
  // Whole, since Wine hands Linux only the status's low byte.
  printf("{\"status\":%lu}\n", static_cast<unsigned long>(status));
  return static_cast<int>(status);
}

struct BoxContents {
  std::string caption, texts, buttons, columns;  // texts and buttons as JSON strings, comma-separated
  RECT okButton;
};

// Where the text after the first tab of each line begins, in pixels, as the
// text's own font expands the tab: lines whose columns line up give one value.
std::string tabColumns(HWND control, const char *text) {
  std::string columns;
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  for (const char *line = text; *line != '\0';) {
    size_t length = strcspn(line, "\n"), tab = strcspn(line, "\t");
    if (tab < length) {
      DWORD extent = GetTabbedTextExtentA(dc, line, static_cast<int>(tab + 1), 0, nullptr);
      columns += (columns.empty() ? "" : ",") + std::to_string(LOWORD(extent));
    }
    line += length + (line[length] == '\n');
  }
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return columns;
}

// A window's text in UTF-8, so that a box that names a word in any script
// is read as it shows it.
std::string windowTextUtf8(HWND window) {
  static wchar_t text[8192];
  static char utf8[sizeof text / sizeof *text * 3];
  if (GetWindowTextW(window, text, sizeof text / sizeof *text) == 0) return "";
  return WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) > 0 ? utf8 : "";
}

BOOL CALLBACK collectChild(HWND child, LPARAM context) {
  BoxContents *contents = reinterpret_cast<BoxContents *>(context);
  char className[64], text[4096];
  GetClassNameA(child, className, sizeof className);
  GetWindowTextA(child, text, sizeof text);
  std::string shown = windowTextUtf8(child);
  if (lstrcmpiA(className, "Button") == 0) {
    contents->buttons += (contents->buttons.empty() ? "" : ",") + jsonText(shown.c_str());
    if (strcmp(text, "OK") == 0) GetWindowRect(child, &contents->okButton);
  } else if (lstrcmpiA(className, "Static") == 0 && text[0] != '\0') {
    contents->texts += (contents->texts.empty() ? "" : ",") + jsonText(shown.c_str());
    contents->columns += (contents->columns.empty() ? "" : ",") + tabColumns(child, text);
  }
  return TRUE;
}

// What a message box shows: its caption, its texts and its buttons.
BoxContents readBox(HWND box) {
  BoxContents contents = {};
  contents.caption = windowTextUtf8(box);
  EnumChildWindows(box, collectChild, reinterpret_cast<LPARAM>(&contents));
  return contents;
}

void pressOk(HWND box) { PostMessageA(box, WM_COMMAND, IDOK, 0); }

struct ProcessWindow {
  DWORD process;
  const char *className;
  const char *title;  // or null: any title
  HWND found;
};

BOOL CALLBACK findProcessWindow(HWND window, LPARAM context) {
  ProcessWindow *search = reinterpret_cast<ProcessWindow *>(context);
  DWORD process = 0;
  char className[64], title[256];
  GetWindowThreadProcessId(window, &process);
  if (process == search->process && GetClassNameA(window, className, sizeof className) &&
      strcmp(className, search->className) == 0 &&
      (search->title == nullptr ||
       (GetWindowTextA(window, title, sizeof title) && strcmp(title, search->title) == 0))) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND processWindow(DWORD process, const char *className, const char *title) {
  ProcessWindow search = {process, className, title, nullptr};
  EnumWindows(findProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// One program started by runs, with its own record file, and the caption and
// text of the box it showed, once it has shown one.
struct Slot {
  PROCESS_INFORMATION process;
  DWORD started;
  int run;
  int looks;       // for the program's box
  bool busy;
  bool stopped;    // by the helper, still running after 120 s
  bool hiddenBox;  // one was found before it was shown
  std::string box;
  char record[MAX_PATH];
};

bool startRun(Slot *slot, const Program &program, char *commandLine, bool wide) {
  slot->box = "null";
  slot->stopped = false;
  slot->looks = 0;
  slot->hiddenBox = false;
  DeleteFileA(slot->record);
  // The program inherits this, so its library records into the slot's file.
  SetEnvironmentVariableA("ZARNITE_RECORD", slot->record);
  slot->started = GetTickCount();
  return startProgram(program, commandLine, wide, &slot->process);
}

// A refused command line leaves a box up until someone closes it: the usage
// box, or the box that names a word the code page cannot spell.
void closeRefusalBox(Slot *slot) {
  HWND shown = processWindow(slot->process.dwProcessId, "#32770", nullptr);
  slot->looks++;
  slot->hiddenBox = slot->hiddenBox || (shown != nullptr && !IsWindowVisible(shown));
  if (shown != nullptr && slot->box == "null" && IsWindowVisible(shown)) {
    BoxContents contents = readBox(shown);
    slot->box = "{\"caption\":" + jsonText(contents.caption.c_str()) + ",\"texts\":[" + contents.texts + "]}";
    pressOk(shown);
  }
  // One that hangs would hold up the whole list. Under load, with 32-bit
  // Wine emulated, a sound run can take half a minute, so the bound is far
  // above that, and a run stopped by it says so.
  if (GetTickCount() - slot->started > 120000 && !slot->stopped &&
      WaitForSingleObject(slot->process.hProcess, 0) == WAIT_TIMEOUT)
    slot->stopped = TerminateProcess(slot->process.hProcess, 99) != 0;
}

// Appends what the slot's program recorded, then the run's own line.
void finishRun(Slot *slot, FILE *record) {
  DWORD status = 202;
  GetExitCodeProcess(slot->process.hProcess, &status);
  CloseHandle(slot->process.hProcess);
  CloseHandle(slot->process.hThread);
  FILE *lines = fopen(slot->record, "rb");
  size_t recorded = 0;
  if (lines != nullptr) {
    static char buffer[1 << 20];
    // A short read is the end: no read after it.
    for (size_t n = sizeof buffer; n == sizeof buffer; recorded += n) {
      n = fread(buffer, 1, sizeof buffer, lines);
      (void)fwrite(buffer, 1, n, record);
    }
    (void)fclose(lines);
  }
  // Status 1 comes with a box, or after a failed init, which the record
  // shows; without either, the line says what the helper saw of the box.
  char unseen[160] = "";
  if (status == 1 && slot->box == "null" && recorded == 0)
    (void)snprintf(unseen, sizeof unseen, ",\"unseen\":\"no box shown in %d looks over %lu ms%s\"", slot->looks,
             static_cast<unsigned long>(GetTickCount() - slot->started), slot->hiddenBox ? ", one found hidden" : "");
  (void)fprintf(record, "{\"run\":%d,\"status\":%lu,\"box\":%s%s%s}\n", slot->run, static_cast<unsigned long>(status),
          slot->box.c_str(), slot->stopped ? ",\"stopped\":\"by the helper, still running after 120 s\"" : "",
          unseen);
  slot->busy = false;
}

// Several programs at a time: starting one under Wine is mostly waiting.
// The command lines are 8-bit text or, when wide, UTF-16.
int runs(const Program &program, const char *file, const char *recordPath, bool wide) {
  static wchar_t units[1 << 22];  // wchar_t, so that wide lines are aligned
  char *const lines = reinterpret_cast<char *>(units);
  FILE *in = fopen(file, "rb");
  if (in == nullptr) return 200;
  size_t length = fread(lines, 1, sizeof units - sizeof *units, in);
  (void)fclose(in);
  memset(lines + length, 0, sizeof *units);
  FILE *record = fopen(recordPath, "wb");
  if (record == nullptr) return 200;

  const int SLOTS = 8;
  static Slot slots[SLOTS];
  for (int s = 0; s < SLOTS; s++) (void)snprintf(slots[s].record, sizeof slots[s].record, "%s.slot%d", recordPath, s);
  int nextRun = 0;
  DWORD lastLook = GetTickCount();
  for (char *next = lines;;) {
    for (int s = 0; s < SLOTS && next < lines + length; s++) {
      if (slots[s].busy) continue;
      slots[s].run = nextRun++;
      slots[s].busy = startRun(&slots[s], program, next, wide);
      if (!slots[s].busy)
        (void)fprintf(record, "{\"run\":%d,\"status\":\"not started\",\"error\":%lu}\n", slots[s].run, GetLastError());
      next += wide ? (wcslen(reinterpret_cast<wchar_t *>(next)) + 1) * sizeof(wchar_t) : strlen(next) + 1;
    }
    HANDLE processes[SLOTS];
    int owner[SLOTS], active = 0;
    for (int s = 0; s < SLOTS; s++)
      if (slots[s].busy) {
        processes[active] = slots[s].process.hProcess;
        owner[active++] = s;
      }
    if (active == 0) break;
    // Looking for boxes is a request to the wineserver for every window, so
    // it waits until the programs have been left alone for a while. Every
    // program that has ended is taken at once: the wait names only the first,
    // and one left waiting behind the others would be counted as hung.
    WaitForMultipleObjects(static_cast<DWORD>(active), processes, FALSE, 20);
    for (int i = 0; i < active; i++)
      if (WaitForSingleObject(processes[i], 0) == WAIT_OBJECT_0) finishRun(&slots[owner[i]], record);
    if (GetTickCount() - lastLook >= 20) {
      for (int i = 0; i < active; i++)
        if (slots[owner[i]].busy) closeRefusalBox(&slots[owner[i]]);
      lastLook = GetTickCount();
    }
  }
  (void)fclose(record);
  for (const Slot &slot : slots) DeleteFileA(slot.record);
  return 0;
}

std::string center(const RECT &r) {
  return "[" + std::to_string((r.left + r.right) / 2) + "," + std::to_string((r.top + r.bottom) / 2) + "]";
}

// The message box of that caption: looked for at once, then until it is
// shown or the time is up. Null when there is none.
HWND waitForBox(const char *caption, int milliseconds) {
  for (int waited = 0;; waited += 50) {
    HWND window = FindWindowA("#32770", caption);
    if ((window != nullptr && IsWindowVisible(window)) || waited >= milliseconds) return window;
    Sleep(50);
  }
}

int box(const char *caption, int milliseconds) {
  HWND window = waitForBox(caption, milliseconds);
  if (window == nullptr) {
    printf("{\"found\":false}\n");
    return 1;
  }
  Sleep(200);  // let it finish laying itself out
  BoxContents contents = readBox(window);
  TITLEBARINFO titleBar = {};
  titleBar.cbSize = sizeof titleBar;
  GetTitleBarInfo(window, &titleBar);
  // The close button is the last square of the caption bar.
  RECT closeButton = titleBar.rcTitleBar;
  closeButton.left = closeButton.right - GetSystemMetrics(SM_CXSIZE);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  HWND mainWindow = processWindow(process, "TolvexWndClass", nullptr);
  // Wine's own note of the X window behind a top-level window.
  unsigned long long xWindow = reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
  printf("{\"found\":true,\"window\":%llu,\"process\":%lu,\"xWindow\":%llu,\"caption\":%s,\"texts\":[%s],\"buttons\":[%s],\"visible\":%s,"
         "\"owner\":%s,\"okCenter\":%s,\"closeCenter\":%s,\"mainWindow\":%s,\"tabColumns\":[%s]}\n",
         static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)),
         static_cast<unsigned long>(process), xWindow, jsonText(contents.caption.c_str()).c_str(), contents.texts.c_str(), contents.buttons.c_str(),
         IsWindowVisible(window) ? "true" : "false",
         GetWindow(window, GW_OWNER) ? "true" : "false", center(contents.okButton).c_str(),
         center(closeButton).c_str(),
         mainWindow ? "true" : "false", contents.columns.c_str());
  return 0;
}

BOOL CALLBACK listResourceType(HMODULE, LPSTR type, LONG_PTR context) {
  std::string *types = reinterpret_cast<std::string *>(context);
  *types += (types->empty() ? "" : ",") +
            (IS_INTRESOURCE(type) ? std::to_string(reinterpret_cast<std::uintptr_t>(type)) : jsonText(type));
  return TRUE;
}

int closeBox(const char *caption, int milliseconds) {
  HWND window = waitForBox(caption, milliseconds);
  if (window == nullptr) {
    printf("{\"found\":false}\n");
    return 1;
  }
  BoxContents contents = readBox(window);
  printf("{\"found\":true,\"texts\":[%s]}\n", contents.texts.c_str());
  pressOk(window);
  return 0;
}

int resources(const char *program) {
  HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return 1;
  std::string types;
  EnumResourceTypesA(module, listResourceType, reinterpret_cast<LONG_PTR>(&types));
  printf("{\"types\":[%s],", types.c_str());
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(14));
  const unsigned char *g = group ? static_cast<const unsigned char *>(LockResource(LoadResource(module, group))) : nullptr;
  if (g != nullptr) {
    int count = g[4] | g[5] << 8;
    printf("\"iconGroup101\":{\"count\":%d", count);
    if (count >= 1) {  // the first GRPICONDIRENTRY: width, height, colours, ..., bit count, ..., id
      const unsigned char *e = g + 6;
      int id = e[12] | e[13] << 8;
      printf(",\"width\":%d,\"height\":%d,\"colours\":%d,\"bitCount\":%d", e[0], e[1], e[2], e[6] | e[7] << 8);
      HRSRC icon = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
      const BITMAPINFOHEADER *header =
          icon ? static_cast<const BITMAPINFOHEADER *>(LockResource(LoadResource(module, icon))) : nullptr;
      if (header != nullptr)
        printf(",\"image\":{\"width\":%ld,\"height\":%ld,\"bitCount\":%d}", static_cast<long>(header->biWidth),
               static_cast<long>(header->biHeight), header->biBitCount);
    }
    printf("},");
  }
  FreeLibrary(module);

  static char data[65536];
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(program, &handle);
  if (size == 0 || size > sizeof data || !GetFileVersionInfoA(program, 0, size, data)) {
    printf("\"version\":null}\n");
    return 0;
  }
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  VerQueryValueA(data, "\\", reinterpret_cast<void **>(&fixed), &length);
  printf("\"version\":{\"file\":\"%lu.%lu.%lu.%lu\",\"product\":\"%lu.%lu.%lu.%lu\"",
         HIWORD(fixed->dwFileVersionMS) + 0ul, LOWORD(fixed->dwFileVersionMS) + 0ul,
         HIWORD(fixed->dwFileVersionLS) + 0ul, LOWORD(fixed->dwFileVersionLS) + 0ul,
         HIWORD(fixed->dwProductVersionMS) + 0ul, LOWORD(fixed->dwProductVersionMS) + 0ul,
         HIWORD(fixed->dwProductVersionLS) + 0ul, LOWORD(fixed->dwProductVersionLS) + 0ul);
  struct Translation {
    WORD language, codePage;
  } *translation = nullptr;
  VerQueryValueA(data, "\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation), &length);
  for (const char *name : {"FileVersion", "ProductVersion", "FileDescription", "ProductName",
                           "InternalName", "OriginalFilename"}) {
    char path[128];
    (void)snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation ? translation->language : 0x409,
             translation ? translation->codePage : 1252, name);
    char *value = nullptr;
    if (VerQueryValueA(data, path, reinterpret_cast<void **>(&value), &length) && value)
      printf(",\"%s\":%s", name, jsonText(value).c_str());
  }
  printf("}}\n");
  return 0;
}

// Wine closes a desktop one second after its last program ends, and its
// explorer quits; the next program starts explorer again and waits for it
// for at most 10 s, after which it gets no windows at all. The tests start
// programs one after another, on loaded machines, so a session keeps one
// process on the desktop for as long as it lives.
// With a class and a title, the window is one of that name, above every
// window that is not topmost: another program's window that a search by
// name finds first. readyFile gets this process's id.
int hold(const char *readyFile, const char *className = nullptr, const char *title = "desktop holder") {
  if (className != nullptr) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = className;
    if (RegisterClassA(&windowClass) == 0) return 1;
  }
  // The first window starts Wine's explorer and waits for it; when explorer
  // is too slow, Wine makes no window at all, and no program of the session
  // could show one.
  if (CreateWindowExA(className != nullptr ? WS_EX_TOPMOST : 0, className != nullptr ? className : "STATIC", title,
                      WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr) == nullptr) {
    printf("{\"desktop\":false,\"error\":%lu}\n", GetLastError());
    return 1;
  }
  FILE *ready = fopen(readyFile, "wb");
  if (ready == nullptr) return 1;
  (void)fprintf(ready, "%lu\n", GetCurrentProcessId());
  (void)fclose(ready);
  // Its messages are answered, so that nothing sent to every window waits.
  for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) DispatchMessageA(&message);
  return 0;
}

// A wait given on the command line, in milliseconds.
int milliseconds(const char *text) { return static_cast<int>(strtol(text, nullptr, 10)); }

}  // namespace

int main(int argc, char **argv) {
  int status = 100;
  if (argc == 4 && strcmp(argv[1], "run") == 0) status = run(argv[2], argv[3]);
  if (argc == 5 && (strcmp(argv[1], "runs") == 0 || strcmp(argv[1], "wruns") == 0)) {
    int wideCount = 0;
    wchar_t **wideArgv = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    Program program = {argv[2], wideArgv != nullptr && wideCount == argc ? wideArgv[2] : nullptr};
    status = runs(program, argv[3], argv[4], argv[1][0] == 'w');
  }
  if (argc == 4 && strcmp(argv[1], "box") == 0) status = box(argv[2], milliseconds(argv[3]));
  if (argc == 4 && strcmp(argv[1], "close") == 0) status = closeBox(argv[2], milliseconds(argv[3]));
  if (argc == 3 && strcmp(argv[1], "resources") == 0) status = resources(argv[2]);
  if (argc == 2 && strcmp(argv[1], "windows") == 0) {
    BOOL wow64 = FALSE;
    status = IsWow64Process(GetCurrentProcess(), &wow64) ? 0 : 1;
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    printf("{\"wow64\":%s,\"desktopProcess\":%lu}\n", wow64 ? "true" : "false",
           static_cast<unsigned long>(desktopProcess));
  }
  if (argc == 3 && strcmp(argv[1], "hold") == 0) status = hold(argv[2]);
  if (argc == 5 && strcmp(argv[1], "hold") == 0) status = hold(argv[2], argv[3], argv[4]);
  if (argc == 3 && strcmp(argv[1], "short") == 0) {
    int wideCount = 0;
    wchar_t **wideArgv = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    static wchar_t shortName[32768];
    static char utf8[sizeof shortName / sizeof *shortName * 3];
    DWORD length = wideArgv != nullptr && wideCount == 3
                       ? GetShortPathNameW(wideArgv[2], shortName, sizeof shortName / sizeof *shortName)
                       : 0;
    bool found = length > 0 && length < sizeof shortName / sizeof *shortName &&
                 WideCharToMultiByte(CP_UTF8, 0, shortName, -1, utf8, sizeof utf8, nullptr, nullptr) > 0;
    printf("{\"short\":%s}\n", found ? jsonText(utf8).c_str() : "null");
    status = found ? 0 : 1;
  }
  if (argc == 3 && strcmp(argv[1], "kill") == 0) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(strtoul(argv[2], nullptr, 10)));
    status = process && TerminateProcess(process, 99) ? 0 : 1;
  }
  (void)fflush(stdout);
  return status;
}
