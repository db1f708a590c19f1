// Reading the stand-in programming library's record lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/json_text.h"

// Record lines up to the extras that the stand-in adds after the values,
// which begin with "stack" (see requiredPart).
const std::string INIT_RECORD = R"({"call":"zarniteInit")";
const std::string RELEASE_RECORD = R"({"call":"zarniteRelease")";

// The dialog's twelve values as its record line spells them. A row of a
// test table names the first fields that differ from the defaults, which
// are those of a command line without options.
struct DialogFields {
  int mode = 1;
  unsigned lockBits = 0;
  std::optional<std::string> hexFile;  // none: no file named
  int lptPort = 0;
  std::string clockBits = "0x00000000";
  int noInteraction = 0;
  int allowChange = 1;  // all four flags
};

// The dialog's record line, up to the extras.
inline std::string dialogRecord(const DialogFields &f) {
  std::string change = std::to_string(f.allowChange);
  std::string hexFile = f.hexFile ? jsonText(f.hexFile->c_str()) : "null";
  return R"({"call":"zarniteProgramDialog","mode":)" + std::to_string(f.mode) +
         ",\"lockBits\":" + std::to_string(f.lockBits) + ",\"hexFile\":" + hexFile +
         ",\"lptPort\":" + std::to_string(f.lptPort) + ",\"clockMHz\":\"" + f.clockBits +
         "\",\"noInteraction\":" + std::to_string(f.noInteraction) + ",\"allowChange1\":" + change +
         ",\"allowChange2\":" + change + ",\"allowChange3\":" + change + ",\"allowChange4\":" + change +
         ",\"fixedArg11\":1,\"fixedArg12\":1";
}

// The dialog's record for -p -l 2 -c 14.7456 app.hex, and for no options.
const std::string TYPICAL_DIALOG_RECORD = dialogRecord({1, 0, "app.hex", 2, "0x416bedfa", 1});
const std::string DEFAULT_DIALOG_RECORD = dialogRecord({});

// A line's required keys, up to the extras the stand-in adds.
inline std::string requiredPart(const std::string &line) {
  return line.substr(0, line.find(R"(,"stack")"));
}

inline std::vector<std::string> requiredParts(const std::vector<std::string> &lines) {
  std::vector<std::string> parts;
  parts.reserve(lines.size());
  for (const std::string &line : lines) parts.push_back(requiredPart(line));
  return parts;
}

// The JSON value of key in a one-line JSON object, as text, or "" when
// absent. Strings (with their escapes) and nested brackets are skipped whole.
inline std::string recordValue(const std::string &line, const std::string &key) {
  size_t start = line.find("\"" + key + "\":");
  if (start == std::string::npos) return "";
  start += key.size() + 3;
  size_t end = start;
  int depth = 0;
  bool inString = false;
  for (; end < line.size(); end++) {
    char c = line[end];
    if (inString) {
      if (c == '\\') end++;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      depth++;
    } else if (c == ']' || c == '}') {
      if (depth == 0) break;
      depth--;
    } else if (c == ',' && depth == 0) {
      break;
    }
  }
  return line.substr(start, end - start);
}

// The text of key's string value, its escapes undone; none when the value
// is null. A line without the key, or with another kind of value, gives a
// text that says so, which no test expects.
inline std::optional<std::string> recordText(const std::string &line, const std::string &key) {
  std::string value = recordValue(line, key);
  if (value == "null") return std::nullopt;
  if (value.size() < 2 || value[0] != '"') return "(" + key + " is not a string: " + value + ")";
  return textOfJson(value);
}

// The value of a true-or-false key; none when it is neither or absent.
inline std::optional<bool> recordFlag(const std::string &line, const std::string &key) {
  std::string value = recordValue(line, key);
  if (value == "true" || value == "false") return value == "true";
  return std::nullopt;
}
