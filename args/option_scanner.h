// Scans option letters out of split words, one letter per call.
#pragma once

// The scanner's state; one per process.
struct OptionScanner {
  int optionIndex;             // next word to examine
  const char *optionArgument;  // argument of the letter just returned, or null
  const char *clusterPos;      // letter last returned inside a cluster, or null
};

extern OptionScanner optionScanner;

// Options begin with '-' or '/' and may be clustered (-pv). A letter followed
// by ':' in optionString takes the rest of its word or else the next word.
// Scanning ends at a word that is not an option, at "-" or "--" (both
// consumed), or after the last word. Returns the letter, '?' for any error
// and -1 at the end of the options; never reorders or changes the words.
int scanOption(int wordCount, char *const *words, const char *optionString);
