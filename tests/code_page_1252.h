// Code page 1252 as Windows converts it: bytes 0x80 to 0x9F are the 27
// characters below, and the five that it leaves undefined go to and from
// the control characters of the same value; every other byte is the
// character of its value. Written out from the table that Microsoft
// publishes (the MBTABLE of bestfit1252.txt); no other character has a byte.
#pragma once

// The character of each byte from 0x80 to 0x9F.
constexpr char16_t CP1252_HIGH_CONTROLS[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

inline char16_t cp1252Character(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? CP1252_HIGH_CONTROLS[byte - 0x80] : byte;
}

// The byte that spells the UTF-16 unit c, or -1 where 1252 has none.
inline int cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; i++)
    if (CP1252_HIGH_CONTROLS[i] == c) return 0x80 + i;
  return -1;
}
