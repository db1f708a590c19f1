// UTF-16 code units (in char16_t or wchar_t) as UTF-8, as Windows converts
// them: an unpaired surrogate becomes U+FFFD.
#pragma once

#include <string>
#include <type_traits>

// Walks the units once, joins surrogate pairs and appends one to four bytes per code point; the
// container needs only value_type, size() and indexing, and an empty one gives "".
template <typename Units>
std::string utf8(const Units &units) {
  auto unit = [&](size_t i) {
    // Unsigned at its own width first, so that a signed wchar_t is not sign-extended.
    return static_cast<unsigned>(static_cast<std::make_unsigned_t<typename Units::value_type>>(units[i]));
  };
  std::string out;
  for (size_t i = 0; i < units.size(); i++) {
    unsigned c = unit(i);
    // The bounds test comes first, so a high half at the end counts as unpaired. D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = 0x1F600, and ++i consumes the low half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(++i) - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+FFFD leaves here as EF BF BD.
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
