#include "tests/fake_ansi_code_page.h"

#include <cstdint>
#include <cwctype>

#include "tests/code_page_1252.h"
#include "tests/utf8.h"

std::map<std::wstring, std::wstring> fakeShortNames;
bool fakeUtf8 = false;
std::wstring fakeWorkingFolder = L"C:\\work";
std::vector<std::string> fakeCalls;
std::vector<std::wstring> fakeShortNamesAsked;

namespace {

// Windows' joining, less its taking out of "." and "..": a UNC or drive path
// as it is, a rooted one on the working folder's drive, a relative one
// after the working folder; a drive's own working folder (D:name) is its
// root. Slashes become backslashes, except behind \\?\.
std::wstring fullPath(std::wstring path) {
  // Must come before the slashes are changed, since a path behind this prefix is taken literally.
  if (path.compare(0, 4, L"\\\\?\\") == 0) return path;
  for (wchar_t &c : path) c = c == L'/' ? L'\\' : c;
  std::wstring folder = fakeWorkingFolder;
  if (folder.back() != L'\\') folder += L'\\';
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') return path;
  if (path.size() >= 2 && path[1] == L':') {
    if (path.size() >= 3 && path[2] == L'\\') return path;
    // From C:\work, "c:a.hex" gives C:\work\a.hex, but "D:a.hex" gives D:\a.hex.
    return towupper(static_cast<wint_t>(path[0])) == towupper(static_cast<wint_t>(folder[0])) ? folder + path.substr(2) : path.substr(0, 2) + L"\\" + path.substr(2);
  }
  if (!path.empty() && path[0] == L'\\') return folder.substr(0, 2) + path;
  return folder + path;
}

// Code page 65001: one to three bytes a unit, four a pair of surrogates;
// no spelling for NUL or a surrogate that makes no pair.
int spellInUtf8(const wchar_t *text, int length, char *out, int room) {
  for (int i = 0; i < length; i++) {
    unsigned c = static_cast<std::uint16_t>(text[i]);  // a UTF-16 unit
    bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) i++;
    else if (c == 0 || high || low) return -1;
  }
  std::string bytes = utf8(std::wstring(text, static_cast<size_t>(length)));
  if (bytes.size() > static_cast<size_t>(room)) return -1;
  bytes.copy(out, bytes.size());
  return static_cast<int>(bytes.size());
}

}  // namespace

int spellInAnsiCodePage(const wchar_t *text, int length, char *out, int room) {
  fakeCalls.emplace_back("spellInAnsiCodePage");
  if (fakeUtf8) return spellInUtf8(text, length, out, room);
  if (length > room) return -1;
  for (int i = 0; i < length; i++) {
    int byte = text[i] < 1 || text[i] > 0xFFFF ? -1 : cp1252Byte(static_cast<char32_t>(text[i]));
    if (byte < 0) return -1;
    out[i] = static_cast<char>(byte);
  }
  return length;
}

int shortPathName(const wchar_t *path, wchar_t *out, int room) {
  fakeCalls.emplace_back("shortPathName");
  fakeShortNamesAsked.emplace_back(path);
  std::wstring asked = path, prefix;
  if (asked.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
    prefix = L"\\\\?\\UNC";
    // Turns \\?\UNC\server\share into \\server\share, the form the map is keyed by.
    asked = L"\\" + asked.substr(7);
  } else if (asked.compare(0, 4, L"\\\\?\\") == 0) {
    prefix = L"\\\\?\\";
    // The joined length counts: from C:\work, a relative name of 252 characters reaches 260 and is
    // refused.
    asked = asked.substr(4);
  } else if (fullPath(asked).size() >= 260) {
    return 0;  // ERROR_FILENAME_EXCED_RANGE
  }
  // Looks up the spelling asked for, not the full path, so relative and absolute forms need
  // separate entries.
  auto found = fakeShortNames.find(asked);
  if (found == fakeShortNames.end()) return 0;
  std::wstring name = found->second;
  if (prefix.size() == 7) name = prefix + name.substr(1);  // \\server\share behind \\?\UNC
  else name = prefix + name;
  if (name.size() >= static_cast<size_t>(room)) return 0;
  name.copy(out, name.size());
  out[name.size()] = L'\0';
  return static_cast<int>(name.size());
}

int workingFolderLength() {
  fakeCalls.emplace_back("workingFolderLength");
  return static_cast<int>(fakeWorkingFolder.size());
}

int fullPathName(const wchar_t *path, wchar_t *out, int room) {
  fakeCalls.emplace_back("fullPathName");
  std::wstring full = fullPath(path);
  // The terminator needs a place too, so a path of exactly room characters fails.
  if (full.size() >= static_cast<size_t>(room)) return 0;
  full.copy(out, full.size());
  out[full.size()] = L'\0';
  return static_cast<int>(full.size());
}

unsigned ansiCodePageNumber() { return fakeUtf8 ? 65001 : 1252; }
