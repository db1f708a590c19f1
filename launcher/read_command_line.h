// The command tail as a programming request: split, scan, apply.
#pragma once

#include "launcher/programming_request.h"

// Which words of a tail the launcher reads, and as what.
struct TailReading {
  int optionWords;  // words [0, optionWords) were read as options and their values
  int hexWord;      // the word taken as the hex file, or -1 for none
  const char *hexFile;  // that word in the split tail, or null
};

// Fills request from its defaults and the options of commandTail, which is
// split in place; hexFile then points into it. Returns 1, or 0 when the
// command line is refused: an option the rules do not accept, or more words
// than fit. reading, where given, says which words were read, of a refused
// line too: of a tail of more words than fit, the first MAX_WORDS are read
// as if they were all, so its hex file is the one a shorter line would have.
int readCommandLine(char *commandTail, ProgrammingRequest *request, TailReading *reading = nullptr);
