// The box for a command line that the code page cannot spell, written out
// once for every test that reads it, in UTF-8.
#pragma once

#include <string>

constexpr char EXPECTED_SPELLING_CAPTION[] = "TOLVEX.EXE Command Line";

// The hex file's word, which names nothing whose short name could stand in.
inline std::string expectedSpellingRefusal(const std::string &word, const std::string &codePage) {
  return "This word of the command line holds a character that code page " + codePage +
         " cannot spell, and the programming library takes names only in that code page:\n\n" + word +
         "\n\nIt names no file or folder, nor a new file in a folder, whose short name could stand in for it. "
         "Nothing was programmed.\n\nMove or rename the file or folder so that its name uses only characters "
         "of code page " + codePage + ", or give its short name instead (dir /x lists short names).";
}

// An option or an option's value, which is never looked up.
inline std::string expectedOptionSpellingRefusal(const std::string &word, const std::string &codePage) {
  return "This word of the command line holds a character that code page " + codePage +
         " cannot spell, and the options and their values are read only in that code page:\n\n" + word +
         "\n\nIt is an option or an option's value, not the hex file, so no short name can stand in for it. "
         "Nothing was programmed.\n\nType the options and their values in characters of code page " + codePage + ".";
}
