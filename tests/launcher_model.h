// An independent, deliberately plain model of the launcher's rules (split,
// scan, apply), sharing no code with the launcher, and a generator of
// command tails from option-like and plain tokens, values, quotes, blanks and
// high bytes, for the tests that compare the two.
#pragma once

#include <random>
#include <string>
#include <type_traits>
#include <vector>

struct ModelOutcome {
  bool refused;  // the usage box, status 1
  int mode = 1;
  unsigned lockBits = 0;
  bool hasFile = false;
  std::string hexFile;
  int port = 0;
  float clock = 0.0f;
  int noInteraction = 0;
  int allowChange = 1;
  // Which words were read: [0, wordsRead) as options and their values, and
  // hexWord (-1: none) as the hex file. Of more than 100 words, the first
  // 100 are read, as the launcher reads them before it refuses the line.
  size_t wordsRead = 0;
  int hexWord = -1;
};

// The words of a tail, 8-bit or UTF-16: only space and tab separate words,
// and a word that begins with a double quote runs to the next one.
template <typename Text>
std::vector<Text> modelSplit(const Text &tail) {
  std::vector<Text> words;
  size_t i = 0, n = tail.size();
  for (;;) {
    while (i < n && (tail[i] == ' ' || tail[i] == '\t')) i++;
    if (i == n) return words;
    Text word;
    if (tail[i] == '"') {
      for (i++; i < n && tail[i] != '"'; i++) word += tail[i];
    } else {
      for (; i < n && tail[i] != ' ' && tail[i] != '\t'; i++) word += tail[i];
    }
    if (i < n) i++;  // the character that ended the word
    words.push_back(word);
  }
}

// The tail of a whole command line, as Windows' GUI start-up finds it: past
// a program name that runs to its closing quote, or to the first character
// of 32 or below, and past every character from 1 to 32 after it; on 8-bit
// and on UTF-16 text, characters compared unsigned.
template <typename Text>
Text modelTail(const Text &commandLine) {
  auto code = [](typename Text::value_type c) { return static_cast<std::make_unsigned_t<decltype(c)>>(c); };
  size_t i = 0, n = commandLine.size();
  if (n > 0 && commandLine[0] == '"') {
    i = commandLine.find('"', 1);
    i = i == Text::npos ? n : i + 1;
  } else {
    while (i < n && code(commandLine[i]) > 32) i++;
  }
  while (i < n && code(commandLine[i]) <= 32) i++;
  return commandLine.substr(i);
}

// What the launcher does with this command tail.
ModelOutcome model(const std::string &tail);

// One line: "refused", or the request's values.
std::string describe(const ModelOutcome &m);

std::string generateTail(std::mt19937 &random);
