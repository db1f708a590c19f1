/*
 * Moves a pointer through the 8-bit command line without changing it: "a b" -p, quotes included,
 * yields -p.
 */
#include "args/program_name.h"

char *skipProgramName(char *commandLine) {
  unsigned char *c = reinterpret_cast<unsigned char *>(commandLine);
  if (*c == '"') {
    while (*++c != '\0' && *c != '"') {
    }
    if (*c == '"') c++;
  } else {
    while (*c > ' ') c++;
  }
  while (*c != '\0' && *c <= ' ') c++;
  return reinterpret_cast<char *>(c);
}
