// A fake ANSI code page and file system for the unit tests: it spells the
// characters from U+0001 to U+00FF as the byte of the same value and no
// other, and knows the short names that a test gives it.
#pragma once

#include <map>
#include <string>

#include "platform/ansi_code_page.h"

// Path -> short name; a path that is not here has none.
extern std::map<std::wstring, std::wstring> fakeShortNames;
