/*
 * Hands out one option letter per call, keeping its place in the global optionScanner: clusterPos
 * within a word, optionIndex across words. The end of a scan clears clusterPos but leaves
 * optionIndex, so a caller must set the index again before another scan.
 */
#include "args/option_scanner.h"

#include <cstring>

OptionScanner optionScanner = {1, nullptr, nullptr};

static int finish(int result) {
  optionScanner.optionArgument = nullptr;
  optionScanner.clusterPos = nullptr;
  return result;
}

int scanOption(int wordCount, char *const *words, const char *optionString) {
  OptionScanner &s = optionScanner;
  const char *letter;
  if (s.clusterPos && s.clusterPos[1] != '\0') {
    letter = s.clusterPos + 1;
  } else {
    if (s.optionIndex >= wordCount) return finish(-1);
    const char *word = words[s.optionIndex];
    if (word[0] != '-' && word[0] != '/') return finish(-1);
    // Advanced before the letter is looked at, so a separate argument is already at optionIndex.
    s.optionIndex++;
    if (strcmp(word, "-") == 0 || strcmp(word, "--") == 0) return finish(-1);
    letter = word + 1;
  }

  // Neither the terminator nor ':' is a letter, though both stand in the string.
  const char wanted = *letter;
  const char *entry = optionString;
  while (*entry != '\0' && *entry != wanted) entry++;
  // A lone "/" ends here too, since its letter is the NUL. The rest of a cluster is dropped after
  // an error.
  if (wanted == ':' || *entry == '\0') return finish('?');

  if (entry[1] == ':') {
    if (letter[1] != '\0') {
      s.optionArgument = letter + 1;
    } else if (s.optionIndex < wordCount) {
      s.optionArgument = words[s.optionIndex++];
    } else {
      return finish('?');
    }
    s.clusterPos = nullptr;
  } else {
    s.optionArgument = nullptr;
    s.clusterPos = letter;
  }
  // Unsigned, so a byte of 0xFF cannot come back as -1 and look like the end.
  return static_cast<unsigned char>(wanted);
}
