// The command tail as a programming request: split, scan, apply.
#pragma once

#include "launcher/programming_request.h"

// Fills request from its defaults and the options of commandTail, which is
// split in place; hexFile then points into it. Returns 1, or 0 when the
// command line is refused: an option the rules do not accept, or more words
// than fit.
int readCommandLine(char *commandTail, ProgrammingRequest *request);
