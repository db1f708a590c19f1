#include "tests/fake_ansi_code_page.h"

std::map<std::wstring, std::wstring> fakeShortNames;

int spellInAnsiCodePage(const wchar_t *text, int length, char *out, int room) {
  if (length > room) return -1;
  for (int i = 0; i < length; i++) {
    if (text[i] < 1 || text[i] > 0xFF) return -1;
    out[i] = static_cast<char>(text[i]);
  }
  return length;
}

int shortPathName(const wchar_t *path, wchar_t *out, int room) {
  auto found = fakeShortNames.find(path);
  if (found == fakeShortNames.end() || found->second.size() >= static_cast<size_t>(room)) return 0;
  found->second.copy(out, found->second.size());
  out[found->second.size()] = L'\0';
  return static_cast<int>(found->second.size());
}

unsigned ansiCodePageNumber() { return 1252; }
