// The full path of a word and the short form behind the prefix that a long
// path needs, against the fake file system, which keeps Windows' rule.
#include "launcher/long_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fake_ansi_code_page.h"

namespace {

struct FormCase {
  std::wstring path;       // a full path
  std::wstring asked;      // what Windows must be asked for
  std::wstring known;      // the short form that the fake knows for the path, without a prefix
  std::wstring form;       // what comes back; empty: nothing
};

TEST(LongShortName, AsksBehindThePrefixAndHandsBackWithoutIt) {
  const std::wstring deep = L"C:\\build\\" + std::wstring(300, L'f');
  const FormCase cases[] = {
      {deep, L"\\\\?\\" + deep, L"C:\\B", L"C:\\B"},
      {L"\\\\srv\\share\\" + deep.substr(3), L"\\\\?\\UNC\\srv\\share\\" + deep.substr(3), L"\\\\srv\\share\\B",
       L"\\\\srv\\share\\B"},
      // typed behind a prefix already: asked for as it stands
      {L"\\\\?\\" + deep, L"\\\\?\\" + deep, L"C:\\B", L"C:\\B"},
      {L"\\\\?\\UNC\\srv\\s\\" + deep.substr(3), L"\\\\?\\UNC\\srv\\s\\" + deep.substr(3), L"\\\\srv\\s\\B",
       L"\\\\srv\\s\\B"},
      // a device path, which Windows holds to MAX_PATH, behind \\?\ instead
      {L"\\\\.\\" + deep, L"\\\\?\\" + deep, L"C:\\B", L"C:\\B"},
      {L"\\\\.\\UNC\\srv\\s\\" + deep.substr(3), L"\\\\?\\UNC\\srv\\s\\" + deep.substr(3), L"\\\\srv\\s\\B",
       L"\\\\srv\\s\\B"},
      {deep + L"x", L"\\\\?\\" + deep + L"x", L"", L""},
  };
  for (const FormCase &c : cases) {
    fakeShortNames.clear();
    std::wstring key = c.asked.compare(0, 8, L"\\\\?\\UNC\\") == 0 ? L"\\" + c.asked.substr(7)
                       : c.asked.compare(0, 4, L"\\\\?\\") == 0  ? c.asked.substr(4)
                                                                  : c.asked;
    if (!c.known.empty()) fakeShortNames[key] = c.known;
    fakeShortNamesAsked.clear();
    const wchar_t *form = nullptr;
    int length = longShortName(c.path.c_str(), static_cast<int>(c.path.size()), &form);
    EXPECT_EQ(fakeShortNamesAsked, std::vector<std::wstring>{c.asked});
    EXPECT_EQ(length > 0 ? std::wstring(form, static_cast<size_t>(length)) : L"", c.form);
  }
}

// No full path is asked for where the lengths cannot reach 260 (the word's
// own, or the working folder's, a backslash and the word's), and a
// drive-relative word's always is; only a full path of 260 or more counts.
// The working folder's length is asked once a tail.
TEST(LongFullPath, AsksOnlyWhereTheLengthsMayReach260) {
  fakeWorkingFolder = L"C:\\" + std::wstring(247, L'w');  // 250 characters
  struct {
    std::wstring word;
    int full;  // 0: short enough
    std::vector<std::string> calls;
  } const cases[] = {
      {L"app.hex1", 0, {"workingFolderLength"}},                    // 250 + 1 + 8
      {L"app.hex12", 260, {"workingFolderLength", "fullPathName"}},  // 250 + 1 + 9
      {L"C:\\" + std::wstring(256, L'a'), 0, {}},                   // 259, whole
      {L"C:\\" + std::wstring(257, L'a'), 260, {"fullPathName"}},
      {L"C:/" + std::wstring(256, L'a'), 0, {}},
      {L"\\\\s" + std::wstring(256, L'a'), 0, {}},
      {L"\\x", 0, {"workingFolderLength"}},
      {L"\\abcdefghi", 0, {"workingFolderLength", "fullPathName"}},  // on the working folder's drive: 12
      {L"D:" + std::wstring(256, L'a'), 0, {"fullPathName"}},       // D:\ and 256: 259
      {L"D:" + std::wstring(257, L'a'), 260, {"fullPathName"}},
      {L"-" + std::wstring(300, L'a'), 0, {}},
      {L"/" + std::wstring(300, L'a'), 0, {}},
  };
  for (const auto &c : cases) {
    forgetWorkingFolder();
    fakeCalls.clear();
    const wchar_t *path = nullptr;
    EXPECT_EQ(longFullPath(c.word.c_str(), static_cast<int>(c.word.size()), &path), c.full) << c.word.size();
    EXPECT_EQ(fakeCalls, c.calls) << c.word.size();
  }
  forgetWorkingFolder();
  fakeCalls.clear();
  const wchar_t *path = nullptr;
  longFullPath(L"a", 1, &path);
  longFullPath(L"b", 1, &path);
  EXPECT_EQ(fakeCalls, std::vector<std::string>{"workingFolderLength"});
}

}  // namespace
