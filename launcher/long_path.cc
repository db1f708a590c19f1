#include "launcher/long_path.h"

#include "platform/ansi_code_page.h"

namespace {

// The longest path that Windows' services take, with its NUL, and the 6
// units more that the longest prefix makes of it (\\server as \\?\UNC\server).
constexpr int PATH_ROOM = 32768;
constexpr int NAME_ROOM = PATH_ROOM + 6;
wchar_t wordPath[PATH_ROOM], fullPath[PATH_ROOM], prefixedPath[NAME_ROOM], shortForm[NAME_ROOM];

constexpr int NOT_ASKED = -2;
int workingFolder = NOT_ASKED;

bool isSeparator(wchar_t c) { return c == '\\' || c == '/'; }

bool beginsWith(const wchar_t *text, const wchar_t *start) {
  while (*start != 0)
    if (*text++ != *start++) return false;
  return true;
}

}  // namespace

void forgetWorkingFolder() { workingFolder = NOT_ASKED; }

int longFullPath(const wchar_t *word, int length, const wchar_t **path) {
  if (length == 0 || word[0] == '-' || word[0] == '/' || length >= PATH_ROOM) return 0;
  bool absolute = (length >= 3 && word[1] == ':' && isSeparator(word[2])) ||
                  (length >= 2 && word[0] == '\\' && isSeparator(word[1]));
  // A drive's own working folder (C:name) may be of any length.
  if (absolute || length < 2 || word[1] != ':') {
    // Windows joins no path longer than the word itself, or than the
    // working folder, a backslash and the word.
    int bound = length;
    if (!absolute) {
      if (workingFolder == NOT_ASKED) workingFolder = workingFolderLength();
      bound = workingFolder < 0 ? LIBRARY_PATH_LIMIT : workingFolder + 1 + length;
    }
    if (bound < LIBRARY_PATH_LIMIT) return 0;
  }
  for (int i = 0; i < length; i++) wordPath[i] = word[i];
  wordPath[length] = L'\0';
  int full = fullPathName(wordPath, fullPath, PATH_ROOM);
  *path = fullPath;
  return full >= LIBRARY_PATH_LIMIT ? full : 0;
}

int longShortName(const wchar_t *path, int length, const wchar_t **form) {
  const wchar_t *prefix = L"\\\\?\\";
  int skipped = 0;
  if (beginsWith(path, L"\\\\?\\")) {
    prefix = L"";  // asked for as it is already
  } else if (beginsWith(path, L"\\\\.\\")) {
    // A device path is held to MAX_PATH like any other; behind \\?\ the
    // same path, which Windows has made full already, is not.
    skipped = 4;
  } else if (beginsWith(path, L"\\\\")) {
    prefix = L"\\\\?\\UNC";  // \\server\share as \\?\UNC\server\share
    skipped = 1;
  }
  int used = 0;
  while (*prefix != 0) prefixedPath[used++] = *prefix++;
  for (int i = skipped; i < length; i++) prefixedPath[used++] = path[i];
  prefixedPath[used] = L'\0';
  int found = shortPathName(prefixedPath, shortForm, NAME_ROOM);
  *form = shortForm;
  if (found == 0) return 0;  // and shortForm holds nothing of this path
  // Windows hands the form back behind the prefix that it was asked behind.
  if (beginsWith(shortForm, L"\\\\?\\UNC\\")) {
    shortForm[6] = L'\\';
    *form = shortForm + 6;
    return found - 6;
  }
  if (beginsWith(shortForm, L"\\\\?\\")) {
    *form = shortForm + 4;
    return found - 4;
  }
  return found;
}
