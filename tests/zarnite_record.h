// Reading the stand-in programming library's record lines.
#pragma once

#include <string>
#include <vector>

// Record lines up to the extras that the stand-in adds after the values,
// which begin with "stack" (see requiredPart).
const std::string INIT_RECORD = R"({"call":"zarniteInit")";
const std::string RELEASE_RECORD = R"({"call":"zarniteRelease")";

inline std::string dialogRecord(const std::string &fields) {
  return R"({"call":"zarniteProgramDialog",)" + fields;
}

// The dialog's record for -p -l 2 -c 14.7456 app.hex, and for no options.
const std::string TYPICAL_DIALOG_RECORD = dialogRecord(
    R"("mode":1,"lockBits":0,"hexFile":"app.hex","lptPort":2,"clockMHz":"0x416bedfa","noInteraction":1,)"
    R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)");
const std::string DEFAULT_DIALOG_RECORD = dialogRecord(
    R"("mode":1,"lockBits":0,"hexFile":null,"lptPort":0,"clockMHz":"0x00000000","noInteraction":0,)"
    R"("allowChange1":1,"allowChange2":1,"allowChange3":1,"allowChange4":1,"fixedArg11":1,"fixedArg12":1)");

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
