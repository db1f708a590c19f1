// A fake ANSI code page and file system for the unit tests: it spells as
// code page 1252 does (tests/code_page_1252.h), no character as a
// look-alike (or, where a test sets fakeUtf8, every character in UTF-8, as
// code page 65001 does, but a surrogate that makes no pair), knows the short names that a test gives it, and keeps Windows'
// rule for long paths: a path whose full path has 260 characters or more is
// found only by that full path behind \\?\ (\\?\UNC\ for a share), and its
// short name then comes back behind the same prefix.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ansi_code_page.h"

// Path, as asked for without a prefix -> its short name; a path that is not
// here names nothing.
extern std::map<std::wstring, std::wstring> fakeShortNames;

extern bool fakeUtf8;

// The working folder that relative paths are joined to ("C:\work" unless a
// test sets another).
extern std::wstring fakeWorkingFolder;

// The layer's functions called since the test cleared it, by name, and the
// paths that shortPathName was asked for.
extern std::vector<std::string> fakeCalls;
extern std::vector<std::wstring> fakeShortNamesAsked;
