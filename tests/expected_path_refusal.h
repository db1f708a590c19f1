// The box for a word that names a path too long for the programming
// library, written out once for every test that reads it, in UTF-8.
#pragma once

#include <string>

constexpr char EXPECTED_PATH_CAPTION[] = "TOLVEX.EXE Path Too Long";

inline std::string expectedPathRefusal(const std::string &word, const std::string &pathLength) {
  return "This word of the command line names a file or folder by a path of " + pathLength +
         " characters, and the programming library opens names of at most 259 characters:\n\n" + word +
         "\n\nIt has no short name that the library could take instead. Nothing was programmed.\n\nMove the "
         "project to a shorter folder, or give the file or folder a shorter name.";
}
