// A Windows program that the Wine tests run beside tolvex.exe:
//   serve <spool> <ready>  keep the session's desktop open (as hold does) and
//                          take requests: each <name>.request file that
//                          appears in the spool folder is taken, and answered
//                          in <name>.result (helper_protocol.h says how);
//                          write this process's id to <ready> once it takes
//                          them, and end once the spool holds a file named
//                          stop and no request is left, writing a file named
//                          stopped. A program is ended after
//                          HELPER_RUN_SECONDS, once its test gave up on it
//                          (<name>.abandoned), or once the test process that
//                          asked for it has gone; an answer that no test will
//                          read (<name>.abandoned, or its test gone) is
//                          deleted
//   hold <file> <class> <title>
//                          another program's window: start the desktop,
//                          write this process's id to <file>, then wait
//                          until ended, under a topmost hidden window of
//                          that class and title, which a search by name
//                          finds before any other program's
// A request starts a program, or asks one of these questions:
//   box <caption> <milliseconds>
//                          wait for a message box with that caption; what it
//                          shows, its window and its process
//   end <request>          end the program of that request, if it still runs
//                          (a test that gave up on it, or failed)
//   short <path>           the short name that Windows gives the file or
//                          folder at path, in UTF-8 (absent when none); a
//                          relative path is taken from the request's folder
//   resources <program>    the program's resource types, its icon group 101
//                          and its version
//   windows                whether the helper runs through WoW64, and the
//                          process that holds the desktop (Wine's explorer)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/wine/helper_protocol.h"

namespace {

// UTF-16 text in UTF-8, and back.
std::string utf8Of(const wchar_t *text) {
  std::string utf8(wcslen(text) * 3 + 1, '\0');
  int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
  return utf8;
}

std::wstring wideOf(const std::string &utf8) {
  std::wstring text(utf8.size() + 1, L'\0');
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &text[0], static_cast<int>(text.size()));
  text.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
  return text;
}

// A number as an answer's field.
void addNumber(std::string *out, const char *name, unsigned long long value) {
  addField(out, name, std::to_string(value));
}

struct BoxContents {
  std::string caption;
  std::vector<std::string> texts, buttons;
  std::vector<int> columns;
  RECT okButton;
};

// Where the text after the first tab of each line begins, in pixels, as the
// text's own font expands the tab: lines whose columns line up give one value.
std::vector<int> tabColumns(HWND control, const char *text) {
  std::vector<int> columns;
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  for (const char *line = text; *line != '\0';) {
    size_t length = strcspn(line, "\n"), tab = strcspn(line, "\t");
    if (tab < length) {
      DWORD extent = GetTabbedTextExtentA(dc, line, static_cast<int>(tab + 1), 0, nullptr);
      columns.push_back(LOWORD(extent));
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
  std::wstring text(8192, L'\0');
  if (GetWindowTextW(window, &text[0], static_cast<int>(text.size())) == 0) return "";
  return utf8Of(text.c_str());
}

BOOL CALLBACK collectChild(HWND child, LPARAM context) {
  BoxContents *contents = reinterpret_cast<BoxContents *>(context);
  char className[64], text[4096];
  GetClassNameA(child, className, sizeof className);
  GetWindowTextA(child, text, sizeof text);
  std::string shown = windowTextUtf8(child);
  if (lstrcmpiA(className, "Button") == 0) {
    contents->buttons.push_back(shown);
    if (strcmp(text, "OK") == 0) GetWindowRect(child, &contents->okButton);
  } else if (lstrcmpiA(className, "Static") == 0 && text[0] != '\0') {
    contents->texts.push_back(shown);
    std::vector<int> columns = tabColumns(child, text);
    contents->columns.insert(contents->columns.end(), columns.begin(), columns.end());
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

// A rectangle's center: x, then y.
void addCenter(std::string *out, const char *name, const RECT &r) {
  addField(out, name, std::to_string((r.left + r.right) / 2));
  addField(out, name, std::to_string((r.top + r.bottom) / 2));
}

// The caption and texts of a box.
void addBox(std::string *out, const BoxContents &contents) {
  addField(out, BOX_CAPTION, contents.caption);
  for (const std::string &text : contents.texts) addField(out, BOX_TEXT, text);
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

int box(const char *caption, int milliseconds, std::string *out) {
  HWND window = waitForBox(caption, milliseconds);
  if (window == nullptr) {
    addNumber(out, BOX_FOUND, 0);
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
  addNumber(out, BOX_FOUND, 1);
  addNumber(out, BOX_WINDOW, reinterpret_cast<std::uintptr_t>(window));
  addNumber(out, BOX_PROCESS, process);
  addNumber(out, BOX_X_WINDOW, xWindow);
  addBox(out, contents);
  for (const std::string &button : contents.buttons) addField(out, BOX_BUTTON, button);
  addNumber(out, BOX_VISIBLE, IsWindowVisible(window) ? 1 : 0);
  addNumber(out, BOX_OWNER, GetWindow(window, GW_OWNER) ? 1 : 0);
  addNumber(out, BOX_MAIN_WINDOW, mainWindow ? 1 : 0);
  addCenter(out, BOX_OK_CENTER, contents.okButton);
  addCenter(out, BOX_CLOSE_CENTER, closeButton);
  for (int column : contents.columns) addNumber(out, BOX_TAB_COLUMN, static_cast<unsigned long long>(column));
  return 0;
}

BOOL CALLBACK listResourceType(HMODULE, LPSTR type, LONG_PTR context) {
  addField(reinterpret_cast<std::string *>(context), RESOURCE_TYPE,
           IS_INTRESOURCE(type) ? std::to_string(reinterpret_cast<std::uintptr_t>(type)) : std::string(type));
  return TRUE;
}

// "major.minor.build.revision" of a fixed version's two words.
std::string dotted(DWORD high, DWORD low) {
  return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) + "." +
         std::to_string(LOWORD(low));
}

int resources(const char *program, std::string *out) {
  HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return 1;
  EnumResourceTypesA(module, listResourceType, reinterpret_cast<LONG_PTR>(out));
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(14));
  const unsigned char *g = group ? static_cast<const unsigned char *>(LockResource(LoadResource(module, group))) : nullptr;
  if (g != nullptr) {
    unsigned count = static_cast<unsigned>(g[4] | g[5] << 8);
    addNumber(out, ICON_COUNT, count);
    if (count >= 1) {  // the first GRPICONDIRENTRY: width, height, colours, ..., bit count, ..., id
      const unsigned char *e = g + 6;
      addNumber(out, ICON_WIDTH, e[0]);
      addNumber(out, ICON_HEIGHT, e[1]);
      addNumber(out, ICON_COLOURS, e[2]);
      addNumber(out, ICON_BIT_COUNT, static_cast<unsigned>(e[6] | e[7] << 8));
      HRSRC icon = FindResourceA(module, MAKEINTRESOURCEA(e[12] | e[13] << 8), MAKEINTRESOURCEA(3));
      const BITMAPINFOHEADER *header =
          icon ? static_cast<const BITMAPINFOHEADER *>(LockResource(LoadResource(module, icon))) : nullptr;
      if (header != nullptr) {
        addField(out, ICON_IMAGE_WIDTH, std::to_string(header->biWidth));
        addField(out, ICON_IMAGE_HEIGHT, std::to_string(header->biHeight));
        addNumber(out, ICON_IMAGE_BIT_COUNT, header->biBitCount);
      }
    }
  }
  FreeLibrary(module);

  std::string storage(65536, '\0');
  char *data = &storage[0];
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(program, &handle);
  if (size == 0 || size > storage.size() || !GetFileVersionInfoA(program, 0, size, data)) return 0;
  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT length = 0;
  VerQueryValueA(data, "\\", reinterpret_cast<void **>(&fixed), &length);
  addField(out, VERSION_FILE, dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
  addField(out, VERSION_PRODUCT, dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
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
    if (VerQueryValueA(data, path, reinterpret_cast<void **>(&value), &length) && value) addField(out, name, value);
  }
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
bool holdDesktop(const char *readyFile, const char *className, const char *title) {
  if (className != nullptr) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = className;
    if (RegisterClassA(&windowClass) == 0) return false;
  }
  // The first window starts Wine's explorer and waits for it; when explorer
  // is too slow, Wine makes no window at all, and no program of the session
  // could show one.
  if (CreateWindowExA(className != nullptr ? WS_EX_TOPMOST : 0, className != nullptr ? className : "STATIC", title,
                      WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr) == nullptr) {
    printf("no window on the desktop: error %lu\n", GetLastError());
    return false;
  }
  FILE *ready = fopen(readyFile, "wb");
  if (ready == nullptr) return false;
  (void)fprintf(ready, "%lu\n", GetCurrentProcessId());
  (void)fclose(ready);
  return true;
}

int hold(const char *readyFile, const char *className, const char *title) {
  if (!holdDesktop(readyFile, className, title)) return 1;
  // Its messages are answered, so that nothing sent to every window waits.
  for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) DispatchMessageA(&message);
  return 0;
}

// One request, as its file holds it (helper_protocol.h).
struct Request {
  std::string program;          // UTF-8; empty: the command line's own first word
  std::string commandLine;      // 8-bit, started through CreateProcessA (see startRequested)
  std::string wideCommandLine;  // or UTF-16LE, through CreateProcessW, as Windows starts a program from a Unicode command line
  std::string folder;           // the working folder, UTF-8; the helper's own when empty
  std::vector<std::string> env; // NAME=value in UTF-8, added to the helper's; %NAME% is the helper's value
  bool closeBox = false;        // read and close a message box: the program's own, or
  std::string boxCaption;       // where this is given, the box of this caption, whichever process shows it
  std::string output;           // UTF-8: a file for the program's standard output and error
  std::vector<std::string> question;  // instead of a program: one of the questions and its arguments
};

bool readRequest(const std::string &bytes, Request *request) {
  std::vector<Field> fields;
  if (!readFields(bytes, &fields)) return false;
  for (const Field &f : fields) {
    const std::string &name = f.name;
    if (name == REQUEST_PROGRAM) request->program = f.value;
    else if (name == REQUEST_COMMAND_LINE) request->commandLine = f.value;
    else if (name == REQUEST_WIDE_COMMAND_LINE) request->wideCommandLine = f.value;
    else if (name == REQUEST_FOLDER) request->folder = f.value;
    else if (name == REQUEST_ENV) request->env.push_back(f.value);
    else if (name == REQUEST_CLOSE_BOX) {
      request->closeBox = true;
      request->boxCaption = f.value;
    }
    else if (name == REQUEST_OUTPUT) request->output = f.value;
    else if (name == REQUEST_QUESTION) request->question.push_back(f.value);
    else return false;
  }
  return true;
}

// The helper's environment with the request's added, as a UTF-16 block.
// The helper's ZARNITE_ variables, if any, are never the program's.
std::wstring environmentBlock(const Request &request) {
  std::vector<std::wstring> added;
  for (const std::string &entry : request.env) {
    std::wstring text = wideOf(entry);
    std::wstring expanded(32768, L'\0');
    DWORD length = ExpandEnvironmentStringsW(text.c_str(), &expanded[0], static_cast<DWORD>(expanded.size()));
    added.push_back(length > 0 && length <= expanded.size() ? expanded.substr(0, length - 1) : text);
  }
  std::wstring block;
  wchar_t *own = GetEnvironmentStringsW();
  for (const wchar_t *entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
    std::wstring name(entry, wcscspn(entry + 1, L"=") + 1);
    bool replaced = wcsncmp(entry, L"ZARNITE_", 8) == 0;
    for (const std::wstring &a : added) replaced = replaced || _wcsicmp(a.substr(0, a.find(L'=')).c_str(), name.c_str()) == 0;
    if (!replaced) block.append(entry, wcslen(entry) + 1);
  }
  FreeEnvironmentStringsW(own);
  for (const std::wstring &a : added) block.append(a.c_str(), a.size() + 1);
  return block + L'\0';
}

// text in the ANSI code page, when it spells it exactly.
bool spelledInAcp(const std::wstring &text, std::string *spelled) {
  BOOL lacking = FALSE;
  spelled->assign(text.size() * 2 + 1, '\0');
  int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, &(*spelled)[0],
                                   static_cast<int>(spelled->size()), nullptr, &lacking);
  spelled->resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
  return length > 0 && !lacking;
}

// Starts the request's program. An 8-bit command line goes through
// CreateProcessA, as a build tool starts the program; where the code page
// cannot spell the program's path or the working folder, through
// CreateProcessW with the line read in that code page, which is what
// CreateProcessA does with it. A loaded Wine now and then fails to start a
// process; a start that failed ran nothing, so it is tried again a few times
// before it counts.
bool startRequested(const Request &request, HANDLE output, PROCESS_INFORMATION *process) {
  std::wstring environment = environmentBlock(request), program = wideOf(request.program);
  std::wstring folder = wideOf(request.folder), line;
  bool wide = !request.wideCommandLine.empty();
  if (wide) {
    line.assign(request.wideCommandLine.size() / 2, L'\0');
    memcpy(&line[0], request.wideCommandLine.data(), line.size() * sizeof(wchar_t));
  } else {
    line.assign(request.commandLine.size() + 1, L'\0');
    int length = MultiByteToWideChar(CP_ACP, 0, request.commandLine.c_str(), static_cast<int>(request.commandLine.size()),
                                     &line[0], static_cast<int>(line.size()));
    line.resize(length > 0 ? static_cast<size_t>(length) : 0);
  }
  std::string programA, folderA, lineA = request.commandLine;
  bool throughA = !wide && spelledInAcp(program, &programA) && spelledInAcp(folder, &folderA);
  bool inherit = output != INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 5; attempt++, Sleep(200)) {
    BOOL started;
    if (throughA) {
      STARTUPINFOA startup = {};
      startup.cb = sizeof startup;
      startup.dwFlags = inherit ? STARTF_USESTDHANDLES : 0;
      startup.hStdOutput = startup.hStdError = inherit ? output : nullptr;
      std::string commandLine = lineA + '\0';
      started = CreateProcessA(programA.empty() ? nullptr : programA.c_str(), &commandLine[0], nullptr, nullptr,
                               inherit, CREATE_UNICODE_ENVIRONMENT, &environment[0],
                               folderA.empty() ? nullptr : folderA.c_str(), &startup, process);
    } else {
      STARTUPINFOW startup = {};
      startup.cb = sizeof startup;
      startup.dwFlags = inherit ? STARTF_USESTDHANDLES : 0;
      startup.hStdOutput = startup.hStdError = inherit ? output : nullptr;
      std::wstring commandLine = line + L'\0';
      started = CreateProcessW(program.empty() ? nullptr : program.c_str(), &commandLine[0], nullptr, nullptr,
                               inherit, CREATE_UNICODE_ENVIRONMENT, &environment[0],
                               folder.empty() ? nullptr : folder.c_str(), &startup, process);
    }
    if (started) return true;
  }
  return false;
}

// Writes a file whole, under its name only once it is complete: the tests
// read a request's files as soon as they appear.
void writeWhole(const std::string &path, const std::string &text) {
  std::string partial = path + PARTIAL_FILE;
  FILE *file = fopen(partial.c_str(), "wb");
  if (file == nullptr) return;
  (void)fwrite(text.data(), 1, text.size(), file);
  (void)fclose(file);
  MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

CRITICAL_SECTION starting;

// The programs under way, by their request's name, so that a test can end
// its own (the question end), and whether a test asked to.
CRITICAL_SECTION runningLock;
struct Running {
  std::string name;
  HANDLE process;
  bool endedByTest;
};
std::vector<Running> running;

// Ends the program of the request so named; false when none runs.
bool endRunning(const std::string &name) {
  bool found = false;
  EnterCriticalSection(&runningLock);
  for (Running &r : running)
    if (r.name == name) {
      r.endedByTest = true;
      found = TerminateProcess(r.process, 99) != 0;
    }
  LeaveCriticalSection(&runningLock);
  return found;
}

// Forgets the program of the request so named: whether a test ended it.
bool forgetRunning(const std::string &name) {
  bool endedByTest = false;
  EnterCriticalSection(&runningLock);
  for (size_t i = 0; i < running.size(); i++)
    if (running[i].name == name) {
      endedByTest = running[i].endedByTest;
      running.erase(running.begin() + static_cast<long>(i));
      break;
    }
  LeaveCriticalSection(&runningLock);
  return endedByTest;
}

bool exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A request's name: its base in the spool, without the folder.
std::string nameOfBase(const std::string &base) { return base.substr(base.find_last_of('\\') + 1); }

// Whether the test that made the request still runs (helper_protocol.h).
// One that CTest killed past its time-out can no longer end what it started.
bool askerRuns(const std::string &name) {
  std::string asker = requestAsker(name);
  return asker.empty() || exists("Z:\\proc\\" + asker);
}

// Runs the request's program to its end: its whole status (Wine hands Linux
// only the low byte), and the box that it showed, when the request asks for
// boxes to be closed.
std::string runRequested(const Request &request, const std::string &base) {
  HANDLE output = INVALID_HANDLE_VALUE;
  if (!request.output.empty()) {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    output = CreateFileW(wideOf(request.output).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         &inheritable, CREATE_ALWAYS, 0, nullptr);
  }
  // One start at a time: a loaded 32-bit Wine, starting programs from
  // several threads at once, now and then finds no file to start.
  PROCESS_INFORMATION process = {};
  EnterCriticalSection(&starting);
  bool started = startRequested(request, output, &process);
  DWORD error = GetLastError();
  LeaveCriticalSection(&starting);
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  std::string answer;
  if (!started) {
    addField(&answer, ANSWER_STATUS, "not started");
    addNumber(&answer, ANSWER_ERROR, error);
    return answer;
  }
  EnterCriticalSection(&runningLock);
  running.push_back({nameOfBase(base), process.hProcess, false});
  LeaveCriticalSection(&runningLock);
  std::string startedFile;
  addNumber(&startedFile, ANSWER_STARTED, process.dwProcessId);
  writeWhole(base + STARTED_FILE, startedFile);

  // A refused command line leaves a box up until someone closes it. One
  // that hangs is ended, and its result says so.
  bool closing = request.closeBox, boxRead = false;
  int looks = 0;
  bool hiddenBox = false, stopped = false;
  DWORD begun = GetTickCount();
  for (int turn = 1; WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT; turn++) {
    // A test that gave up on its request, or that has gone, cannot end it.
    if (turn % 50 == 0 && (!askerRuns(nameOfBase(base)) || exists(base + ABANDONED_FILE)))
      TerminateProcess(process.hProcess, 99);
    if (closing && !boxRead) {
      HWND shown = request.boxCaption.empty() ? processWindow(process.dwProcessId, "#32770", nullptr)
                                              : FindWindowA("#32770", request.boxCaption.c_str());
      looks++;
      hiddenBox = hiddenBox || (shown != nullptr && !IsWindowVisible(shown));
      if (shown != nullptr && IsWindowVisible(shown)) {
        addBox(&answer, readBox(shown));
        boxRead = true;
        pressOk(shown);
      }
    }
    if (GetTickCount() - begun > HELPER_RUN_SECONDS * 1000u && !stopped)
      stopped = TerminateProcess(process.hProcess, 99) != 0;
  }
  bool endedByTest = forgetRunning(nameOfBase(base));
  DWORD status = 202;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  addNumber(&answer, ANSWER_STATUS, status);
  if (endedByTest) addField(&answer, ANSWER_STOPPED, "by the test");
  else if (stopped)
    addField(&answer, ANSWER_STOPPED,
             "by the helper: still running after " + std::to_string(HELPER_RUN_SECONDS) + " s; ended");
  if (closing && !boxRead) {
    addNumber(&answer, ANSWER_LOOKS, static_cast<unsigned>(looks));
    addNumber(&answer, ANSWER_HIDDEN_BOX, hiddenBox ? 1 : 0);
    addNumber(&answer, ANSWER_MILLISECONDS, GetTickCount() - begun);
  }
  return answer;
}

// A wait that a question gives, in milliseconds.
int milliseconds(const std::string &text) { return static_cast<int>(strtol(text.c_str(), nullptr, 10)); }

// The short name of path, or empty when Windows gives none.
std::wstring shortNameOf(const std::wstring &path) {
  std::wstring shortName(32768, L'\0');
  DWORD length = GetShortPathNameW(path.c_str(), &shortName[0], static_cast<DWORD>(shortName.size()));
  return length > 0 && length < shortName.size() ? shortName.substr(0, length) : L"";
}

// The short name of a path that is relative to folder, relative still: the
// one that a program started in that folder gets for it. The helper's own
// folder is no one's: it serves every test of the session at once.
std::wstring shortNameFrom(const std::wstring &folder, const std::wstring &path) {
  bool absolute = (path.size() >= 2 && path[1] == L':') || (!path.empty() && (path[0] == L'\\' || path[0] == L'/'));
  if (absolute || folder.empty()) return shortNameOf(path);
  std::wstring from = folder.back() == L'\\' ? folder : folder + L'\\';
  std::wstring whole = shortNameOf(from + path), shortFrom = shortNameOf(from);
  return !shortFrom.empty() && whole.size() > shortFrom.size() && whole.compare(0, shortFrom.size(), shortFrom) == 0
             ? whole.substr(shortFrom.size())
             : L"";
}

// A question's answer, its status last; folder is the request's working folder.
std::string answerQuestion(const std::vector<std::string> &question, const std::string &folder) {
  std::string out;
  int status = 100;
  const std::string verb = question.empty() ? "" : question[0];
  size_t count = question.size();
  if (verb == QUESTION_BOX && count == 3) status = box(question[1].c_str(), milliseconds(question[2]), &out);
  if (verb == QUESTION_RESOURCES && count == 2) status = resources(question[1].c_str(), &out);
  if (verb == QUESTION_WINDOWS && count == 1) {
    BOOL wow64 = FALSE;
    status = IsWow64Process(GetCurrentProcess(), &wow64) ? 0 : 1;
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    addNumber(&out, WINDOWS_WOW64, wow64 ? 1 : 0);
    addNumber(&out, WINDOWS_DESKTOP_PROCESS, desktopProcess);
  }
  if (verb == QUESTION_SHORT && count == 2) {
    std::wstring shortName = shortNameFrom(wideOf(folder), wideOf(question[1]));
    if (!shortName.empty()) addField(&out, SHORT_NAME, utf8Of(shortName.c_str()));
    status = shortName.empty() ? 1 : 0;
  }
  if (verb == QUESTION_END && count == 2) status = endRunning(question[1]) ? 0 : 1;
  addField(&out, ANSWER_STATUS, std::to_string(status));
  return out;
}

volatile LONG requestsLeft = 0;

// One request, in a thread of its own: <base>.taken is its file.
DWORD WINAPI serveRequest(void *context) {
  std::string *base = static_cast<std::string *>(context);
  std::string bytes, answer;
  FILE *file = fopen((*base + TAKEN_FILE).c_str(), "rb");
  if (file != nullptr) {
    char chunk[65536];
    // A short read is the end, or an error: either way, no read after it.
    for (size_t n = sizeof chunk; n == sizeof chunk;) {
      n = fread(chunk, 1, sizeof chunk, file);
      bytes.append(chunk, n);
    }
    (void)fclose(file);
  }
  DeleteFileA((*base + TAKEN_FILE).c_str());
  Request request;
  if (!readRequest(bytes, &request)) addField(&answer, ANSWER_STATUS, "unreadable request");
  else if (!request.question.empty()) answer = answerQuestion(request.question, request.folder);
  else answer = runRequested(request, *base);
  writeWhole(*base + RESULT_FILE, answer);
  // A test that gave up on its request said so; whichever of the two comes
  // last deletes the answer (wine_session.cc does the same). No one reads
  // the answer of a test that has gone.
  if (exists(*base + ABANDONED_FILE) || !askerRuns(nameOfBase(*base)))
    for (const char *kind : ANSWER_FILES) DeleteFileA((*base + kind).c_str());
  delete base;
  InterlockedDecrement(&requestsLeft);
  return 0;
}

// Takes every request that the spool holds, each by renaming its file, so
// that it is taken once.
void takeRequests(const std::string &spool) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((spool + "\\*" + REQUEST_FILE).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName;
    std::string base = spool + "\\" + name.substr(0, name.size() - strlen(REQUEST_FILE));
    if (!MoveFileA((spool + "\\" + name).c_str(), (base + TAKEN_FILE).c_str())) continue;
    InterlockedIncrement(&requestsLeft);
    HANDLE thread = CreateThread(nullptr, 0, serveRequest, new std::string(base), 0, nullptr);
    if (thread != nullptr) CloseHandle(thread);
    else InterlockedDecrement(&requestsLeft);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

int serve(const std::string &spool, const char *readyFile) {
  InitializeCriticalSection(&starting);
  InitializeCriticalSection(&runningLock);
  if (!holdDesktop(readyFile, nullptr, "desktop holder")) return 1;
  std::string stop = spool + "\\" + STOP_FILE;
  // A request renamed into the spool wakes the helper; under qemu-i386 a
  // helper that looked every few milliseconds kept a core a third busy.
  // The time-out is for a Wine that cannot watch the folder.
  HANDLE change = FindFirstChangeNotificationA(spool.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  DWORD watched = change != INVALID_HANDLE_VALUE ? 1 : 0;
  for (;;) {
    // The window's messages are answered, so that nothing sent to every window waits.
    if (MsgWaitForMultipleObjects(watched, &change, FALSE, watched ? 200 : 20, QS_ALLINPUT) == WAIT_OBJECT_0 &&
        watched)
      FindNextChangeNotification(change);
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
    takeRequests(spool);
    if (GetFileAttributesA(stop.c_str()) != INVALID_FILE_ATTRIBUTES && requestsLeft == 0) {
      writeWhole(spool + "\\" + STOPPED_FILE, "stopped\n");
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  int status = 100;
  if (argc == 4 && strcmp(argv[1], "serve") == 0) status = serve(argv[2], argv[3]);
  if (argc == 5 && strcmp(argv[1], "hold") == 0) status = hold(argv[2], argv[3], argv[4]);
  (void)fflush(stdout);
  return status;
}
