/*
 * Predicts what a command tail should lead to, and makes random tails to try. model takes the
 * words from modelSplit, reads option clusters from the front and passes values to modelInteger
 * and modelClock; the first word that is no option becomes the hex file. describe turns an outcome
 * into one line of text, so that two outcomes can be compared as strings. generateTail mixes
 * valid, borderline and broken pieces, and its only source of chance is the generator it is
 * handed.
 */
#include "tests/launcher_model.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Reads leading digits as a 32-bit integer that wraps: "4294967298" gives 2, "-4294967295" gives
// 1, "3x" gives 3, and no digits give 0. Reducing at each digit keeps the 64-bit product from
// overflowing.
long long modelInteger(const std::string &s) {
  size_t i = 0;
  while (i < s.size() && space(s[i])) i++;
  bool minus = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) i++;
  unsigned long long value = 0;
  for (; i < s.size() && digit(s[i]); i++) value = (value * 10 + static_cast<unsigned>(s[i] - '0')) % 4294967296ull;
  // The second remainder is for zero, where the subtraction gives 4294967296 itself.
  if (minus) value = (4294967296ull - value) % 4294967296ull;
  return value >= 2147483648ull ? static_cast<long long>(value) - 4294967296LL : static_cast<long long>(value);
}

// Copies only a plain decimal number for strtod, which would also take hex, "nan" and "inf".
// "0x10" is thus 0, and "1d1" is 10, as 'd' becomes 'e'. A point counts only between digits:
// "5.e1" is 5 and ".5e1" is 0.
float modelClock(const std::string &s) {
  size_t i = 0;
  while (i < s.size() && space(s[i])) i++;
  std::string number;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) number += s[i++];
  size_t digits = 0;
  while (i < s.size() && digit(s[i])) number += s[i++], digits++;
  if (digits == 0) return 0.0f;
  if (i + 1 < s.size() && s[i] == '.' && digit(s[i + 1])) {
    number += s[i++];
    while (i < s.size() && digit(s[i])) number += s[i++];
  }
  if (i < s.size() && strchr("eEdD", s[i]) && s[i] != '\0') {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) exponent += s[j++];
    if (j < s.size() && digit(s[j])) {
      while (j < s.size() && digit(s[j])) exponent += s[j++];
      number += exponent;
    }
  }
  double value = strtod(number.c_str(), nullptr);
  float single = static_cast<float>(value);
  // The lower bound is tested before rounding to float, the upper one after. "2.9999999999" is
  // therefore refused though it would round to 3, while "24.0000005" rounds to 24 and passes;
  // "24.000001" rounds above 24 and gives 0.
  return value >= 3.0 && single <= 24.0f ? single : 0.0f;
}

}  // namespace

ModelOutcome model(const std::string &tail) {
  ModelOutcome m;
  // Stays true for every early return; only the end of the walk replaces it.
  m.refused = true;
  std::vector<std::string> words = modelSplit(tail);
  bool tooMany = words.size() > 100;
  if (tooMany) words.resize(100);
  size_t next = 0;
  auto refuse = [&]() {
    m.wordsRead = next;
    return m;
  };
  while (next < words.size()) {
    const std::string &word = words[next];
    if (word.empty() || (word[0] != '-' && word[0] != '/')) break;
    // Moved on before the letters are read, so wordsRead counts a refused word too.
    next++;
    if (word == "-" || word == "--") break;
    if (word.size() == 1) return refuse();  // "/" alone
    for (size_t k = 1; k < word.size(); k++) {
      char letter = word[k];
      if (letter == 'p' || letter == 'v' || letter == 'r') {
        m.mode = letter == 'p' ? 1 : letter == 'v' ? 3 : 4;
        m.noInteraction = 1;
      } else if (letter == 's') {
        // Unlike the mode, allowChange is never set back: "-sp" ends without interaction but keeps
        // it at 0.
        m.mode = 1;
        m.noInteraction = 0;
        m.allowChange = 0;
      } else if (letter == 'R') {
        m.lockBits |= 1;
      } else if (letter == 'l' || letter == 'W' || letter == 'c') {
        std::string argument;
        // The rest of the word comes first, then the next word whatever it looks like: "-l -p"
        // takes "-p" as the port, which reads as 0 and leaves the port unchanged.
        if (k + 1 < word.size()) argument = word.substr(k + 1);
        else if (next < words.size()) argument = words[next++];
        else return refuse();
        if (letter == 'l') {
          long long port = modelInteger(argument);
          if (port >= 1 && port <= 4) m.port = static_cast<int>(port);
        } else if (letter == 'W') {
          // Bit 0 belongs to 'R' and is kept. The code is taken modulo 16 without a sign and
          // stored above it: 11 gives 22, and -1 gives 15, stored as 30.
          m.lockBits = (m.lockBits & 1) | static_cast<unsigned>((modelInteger(argument) % 16 + 16) % 16) * 2;
        } else {
          m.clock = modelClock(argument);
        }
        break;
      } else {
        return refuse();  // h, ':', and every letter not in the option string
      }
    }
  }
  m.wordsRead = next;
  if (next < words.size()) {
    m.hasFile = true;
    m.hexFile = words[next];
    m.hexWord = static_cast<int>(next);
  }
  m.refused = tooMany;
  return m;
}

// %a prints the clock exactly, so the smallest difference shows. The brackets tell an empty file
// name from none, and the name is added outside the fixed buffer, as it may be long.
std::string describe(const ModelOutcome &m) {
  if (m.refused) return "refused";
  char text[128];
  (void)snprintf(text, sizeof text, "mode %d lock %u port %d clock %a quiet %d change %d file ", m.mode,
           m.lockBits, m.port, static_cast<double>(m.clock), m.noInteraction, m.allowChange);
  return text + (m.hasFile ? "[" + m.hexFile + "]" : std::string("none"));
}

namespace {

const char *const OPTIONS[] = {
    "-p", "-v", "-r", "-s", "-R", "-h", "/p", "/v", "/r", "/s", "/R", "-pvR", "-ps", "/Rv", "-sp",
    "-x", "-P", "-g", "-H", "-:", "-p:v", "/", "//", "-/", "/-", "--p", "-", "--", "---", "-l",
    "-W", "-c", "/l", "/W", "/c", "-l2", "-W11", "-c14.7456", "/l3", "-pl", "-pW", "-pc", "-l-p",
    "-Rl4", "-W3c14", "-pvrsRl1",
};
const char *const VALUES[] = {
    "2", "0", "5", "4", "1", "-1", "+4", "3x", "4294967298", "-4294967295", "x", "14.7456", "24",
    "3", "24.0000005", "24.000001", "2.9999999999", "2.99999999999999999999", "1d1", "1D+1",
    "0x10", "nan", "inf", ".5e1", "5.e1", "5.", "1e1", "-3", "12.5e-0", "150d-1", "3e999", "9",
    "16", "-16", "7", "99999999999", "+", "-", "e5", "0.3e1", "0000024.0", "23.99999999999999999",
};
const char *const PLAIN[] = {"app.hex", "h", "x.hex", "-z.hex", "a\"b", "caf\xe9.hex", "\xff\x80", "\x01\x1f",
                             "my", "file", "\r\n", "\\", "\\\"", "C:\\dir\\f.hex"};
// The empty entry joins two tokens, so "-l" and "2" become "-l2".
const char *const BLANKS[] = {" ", " ", " ", "\t", "  ", " \t ", ""};

}  // namespace

std::string generateTail(std::mt19937 &random) {
  // The table is taken by reference so that it stays an array; sizeof of a pointer would give a
  // wrong count.
  auto pick = [&](auto &table) { return std::string(table[random() % (sizeof table / sizeof *table)]); };
  // Now and then a run of blanks or a word of 1 to 40 bytes, around the
  // length from which the splitter hands long ones to the C library.
  auto longRun = [&](const char *bytes) {
    std::string run(1 + random() % 40, ' ');
    for (char &c : run) c = bytes[random() % strlen(bytes)];
    return run;
  };
  auto blanks = [&] { return random() % 8 == 0 ? longRun(" \t") : pick(BLANKS); };
  auto plain = [&] { return random() % 8 == 0 ? longRun("ab-/\"\x80\r9") : pick(PLAIN); };
  // One tail in 20 has 95 to 106 tokens, around the limit of 100 words; the others have 0 to 9.
  int tokens = random() % 20 == 0 ? 95 + static_cast<int>(random() % 12) : static_cast<int>(random() % 10);
  std::string tail;
  for (int t = 0; t < tokens; t++) {
    std::string token;
    switch (random() % 10) {
    case 0: case 1: case 2: case 3: token = pick(OPTIONS); break;
    case 4: case 5: case 6: token = pick(VALUES); break;
    case 7: case 8: token = plain(); break;
    default:
      // 1 to 255, since a NUL would end the tail early.
      token = std::string(1, static_cast<char>(1 + random() % 255));
      // Now and then a long word of high bytes, for long tails.
      if (random() % 100 == 0) token.append(random() % 2000, static_cast<char>(0x80 + random() % 128));
      break;
    }
    switch (random() % 8) {
    case 0: token = "\"" + token + "\""; break;
    case 1: token = "\"" + token + blanks() + pick(VALUES) + "\""; break;
    case 2: token = "\"" + token; break;
    default: break;
    }
    tail += (t ? blanks() : "") + token;
  }
  if (random() % 4 == 0) tail += blanks();
  return tail;
}
