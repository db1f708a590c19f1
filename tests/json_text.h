// Text as a JSON string, as the stand-in library writes it in its records:
// bytes 0x20 to 0x7E as themselves ('"' and '\' escaped), every other byte
// as \u00XX.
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

// The text of a JSON string that jsonText wrote (each \u00XX one byte).
inline std::string textOfJson(const std::string &json) {
  std::string text;
  for (size_t i = 1; i + 1 < json.size(); i++) {
    if (json[i] != '\\') {
      text += json[i];
    } else if (json[i + 1] == 'u' && i + 5 < json.size()) {
      text += static_cast<char>(std::stoi(json.substr(i + 2, 4), nullptr, 16));
      i += 5;
    } else {
      text += json[++i];
    }
  }
  return text;
}
