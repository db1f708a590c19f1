// Where the command tail begins in a whole process command line.
#pragma once

// Windows' GUI start-up rule: a program name that begins with a double quote
// runs to the next one, which goes with it; any other runs to the first byte
// of 32 or below. Every byte from 1 to 32 after the name is skipped too.
// Bytes are unsigned: 0x80 and above are never blanks.
char *skipProgramName(char *commandLine);
