// Text as a JSON string, as the tests' helpers write and read it: bytes 0x20
// to 0x7E as themselves ('"' and '\' escaped), every other byte as \u00XX.
#pragma once

#include <cstdio>
#include <string>

inline std::string jsonText(const char *text) {
  std::string out = "\"";
  for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c; c++) {
    if (*c == '"' || *c == '\\') {
      out += '\\';
      out += static_cast<char>(*c);
    } else if (*c >= 0x20 && *c <= 0x7E) {
      out += static_cast<char>(*c);
    } else {
      char escaped[8];
      (void)snprintf(escaped, sizeof escaped, "\\u%04x", *c);
      out += escaped;
    }
  }
  return out + "\"";
}
