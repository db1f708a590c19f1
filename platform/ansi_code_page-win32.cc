#include "platform/ansi_code_page.h"

#include "platform/win32_api.h"

int spellInAnsiCodePage(const wchar_t *text, int length, char *out, int room) {
  if (length == 0) return 0;
  if (GetACP() == CP_UTF8) {
    // UTF-8 takes neither best fit nor a default character, and spells
    // every character but an unpaired surrogate, which this flag refuses.
    int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, out, room, nullptr, nullptr);
    return bytes > 0 ? bytes : -1;
  }
  // Without this flag Windows spells by "best fit": a fullwidth hyphen as
  // '-' and 'Ł' as 'L', a command line that nobody typed.
  BOOL usedDefault = FALSE;
  int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, out, room, nullptr, &usedDefault);
  return bytes > 0 && !usedDefault ? bytes : -1;
}

int shortPathName(const wchar_t *path, wchar_t *out, int room) {
  DWORD length = GetShortPathNameW(path, out, static_cast<DWORD>(room));
  return length > 0 && length < static_cast<DWORD>(room) ? static_cast<int>(length) : 0;
}

int workingFolderLength() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);  // its NUL included
  return size > 0 ? static_cast<int>(size - 1) : -1;
}

int fullPathName(const wchar_t *path, wchar_t *out, int room) {
  DWORD length = GetFullPathNameW(path, static_cast<DWORD>(room), out, nullptr);
  return length > 0 && length < static_cast<DWORD>(room) ? static_cast<int>(length) : 0;
}

unsigned ansiCodePageNumber() { return GetACP(); }
