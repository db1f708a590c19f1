// Reading the stand-in programming library's record lines.
#pragma once

#include <string>

const std::string INIT_RECORD = R"({"call":"zarniteInit"})";
const std::string RELEASE_RECORD = R"({"call":"zarniteRelease"})";

inline std::string dialogRecord(const std::string &fields) {
  return R"({"call":"zarniteProgramDialog",)" + fields;
}

// A dialog line's required keys, up to the extras the stand-in adds.
inline std::string requiredPart(const std::string &line) {
  return line.substr(0, line.find(R"(,"clockValue")"));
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
