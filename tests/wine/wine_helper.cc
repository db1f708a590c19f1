// A Windows console program that the Wine tests run beside tolvex.exe:
//   run <program> <file>   start <program> with the command line held in
//                          <file>, byte for byte; exit with its status
//   box <milliseconds>     wait for the usage box; print what it shows
//   kill <pid>             end a process (what a failed test left behind)
//   resources <program>    print the program's icon group 101 and version
// Output is one JSON object on stdout.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/json_text.h"

namespace {

int run(const char *program, const char *file) {
  static char commandLine[65536];
  FILE *in = fopen(file, "rb");
  if (in == nullptr) return 200;
  size_t length = fread(commandLine, 1, sizeof commandLine - 1, in);
  fclose(in);
  commandLine[length] = '\0';
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(program, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return 201;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 202;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}

struct BoxContents {
  std::string texts, buttons;
  RECT okButton;
};

BOOL CALLBACK collectChild(HWND child, LPARAM context) {
  BoxContents *contents = reinterpret_cast<BoxContents *>(context);
  char className[64], text[4096];
  GetClassNameA(child, className, sizeof className);
  GetWindowTextA(child, text, sizeof text);
  if (lstrcmpiA(className, "Button") == 0) {
    contents->buttons += (contents->buttons.empty() ? "" : ",") + jsonText(text);
    if (strcmp(text, "OK") == 0) GetWindowRect(child, &contents->okButton);
  } else if (lstrcmpiA(className, "Static") == 0 && text[0] != '\0') {
    contents->texts += (contents->texts.empty() ? "" : ",") + jsonText(text);
  }
  return TRUE;
}

struct ProcessWindow {
  DWORD process;
  const char *className;
  HWND found;
};

BOOL CALLBACK findProcessWindow(HWND window, LPARAM context) {
  ProcessWindow *search = reinterpret_cast<ProcessWindow *>(context);
  DWORD process = 0;
  char className[64];
  GetWindowThreadProcessId(window, &process);
  if (process == search->process && GetClassNameA(window, className, sizeof className) &&
      strcmp(className, search->className) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

std::string center(const RECT &r) {
  return "[" + std::to_string((r.left + r.right) / 2) + "," + std::to_string((r.top + r.bottom) / 2) + "]";
}

int box(int milliseconds) {
  const char *caption = "TOLVEX.EXE Commandline Options";
  HWND window = nullptr;
  for (int waited = 0; window == nullptr && waited < milliseconds; waited += 50) {
    window = FindWindowA("#32770", caption);
    if (window == nullptr) Sleep(50);
  }
  if (window == nullptr) {
    printf("{\"found\":false}\n");
    return 1;
  }
  Sleep(200);  // let it finish laying itself out
  char title[256];
  GetWindowTextA(window, title, sizeof title);
  BoxContents contents = {};
  EnumChildWindows(window, collectChild, reinterpret_cast<LPARAM>(&contents));
  TITLEBARINFO titleBar = {};
  titleBar.cbSize = sizeof titleBar;
  GetTitleBarInfo(window, &titleBar);
  // The close button is the last square of the caption bar.
  RECT closeButton = titleBar.rcTitleBar;
  closeButton.left = closeButton.right - GetSystemMetrics(SM_CXSIZE);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  ProcessWindow mainWindow = {process, "TolvexWndClass", nullptr};
  EnumWindows(findProcessWindow, reinterpret_cast<LPARAM>(&mainWindow));
  // Wine's own note of the X window behind a top-level window.
  unsigned long long xWindow = reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window"));
  printf("{\"found\":true,\"process\":%lu,\"xWindow\":%llu,\"caption\":%s,\"texts\":[%s],\"buttons\":[%s],\"visible\":%s,"
         "\"owner\":%s,\"okCenter\":%s,\"closeCenter\":%s,\"mainWindow\":%s}\n",
         static_cast<unsigned long>(process), xWindow, jsonText(title).c_str(), contents.texts.c_str(), contents.buttons.c_str(),
         IsWindowVisible(window) ? "true" : "false",
         GetWindow(window, GW_OWNER) ? "true" : "false", center(contents.okButton).c_str(),
         center(closeButton).c_str(),
         mainWindow.found ? "true" : "false");
  return 0;
}

int resources(const char *program) {
  HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return 1;
  printf("{");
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
    snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation ? translation->language : 0x409,
             translation ? translation->codePage : 1252, name);
    char *value = nullptr;
    if (VerQueryValueA(data, path, reinterpret_cast<void **>(&value), &length) && value)
      printf(",\"%s\":%s", name, jsonText(value).c_str());
  }
  printf("}}\n");
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  int status = 100;
  if (argc == 4 && strcmp(argv[1], "run") == 0) status = run(argv[2], argv[3]);
  if (argc == 3 && strcmp(argv[1], "box") == 0) status = box(atoi(argv[2]));
  if (argc == 3 && strcmp(argv[1], "resources") == 0) status = resources(argv[2]);
  if (argc == 3 && strcmp(argv[1], "kill") == 0) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(atoi(argv[2])));
    status = process && TerminateProcess(process, 99) ? 0 : 1;
  }
  fflush(stdout);
  return status;
}
