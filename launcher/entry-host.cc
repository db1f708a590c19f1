// The host program: argv becomes the command tail that Windows would hand
// to WinMain for the same words.
#include <cstring>

#include "launcher/launcher_main.h"
#include "launcher/usage_message.h"

// A Windows command line holds at most 32767 characters, its NUL and the
// program's name included, so this buffer holds any tail that one carries,
// without the heap.
static char commandTail[32768];
static char *const tailLimit = commandTail + sizeof commandTail - 1;

static bool append(char **end, const char *bytes, size_t length) {
  if (length > static_cast<size_t>(tailLimit - *end)) return false;
  memcpy(*end, bytes, length);
  *end += length;
  return true;
}

// Copied as it stands when it holds a double quote (the caller then controls
// the quoting) or is a plain non-empty word; otherwise quoted.
static bool appendArgument(char **end, const char *argument) {
  bool quote = strchr(argument, '"') == nullptr &&
               (argument[0] == '\0' || strpbrk(argument, " \t") != nullptr);
  if (!quote) return append(end, argument, strlen(argument));
  return append(end, "\"", 1) && append(end, argument, strlen(argument)) &&
         append(end, "\"", 1);
}

int main(int argc, char **argv) {
  char *end = commandTail;
  for (int i = 1; i < argc; i++) {
    if ((i > 1 && !append(&end, " ", 1)) || !appendArgument(&end, argv[i])) {
      showUsage();  // a tail that Windows could not carry
      return 1;
    }
  }
  *end = '\0';
  // Windows' start-up skips every byte from 1 to 32 after the program name.
  char *tail = commandTail;
  while (*tail != '\0' && static_cast<unsigned char>(*tail) <= 32) tail++;
  return launcherMain(GetModuleHandleA(nullptr), nullptr, tail, 0);
}
