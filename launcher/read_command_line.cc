#include "launcher/read_command_line.h"

#include "args/command_line.h"
#include "args/option_scanner.h"
#include "launcher/option_rules.h"

int readCommandLine(char *commandTail, ProgrammingRequest *request) {
  *request = defaultRequest();
  ArgVector args;
  if (!splitCommandLine(commandTail, &args)) return 0;

  // Word 0 is already the first argument. A run that ended at a rejected
  // letter leaves a cluster position behind, so the rest is cleared too.
  optionScanner = {0, nullptr, nullptr};
  int letter;
  while ((letter = scanOption(args.wordCount, args.words, OPTION_STRING)) != -1)
    if (!applyOption(request, letter, optionScanner.optionArgument)) return 0;

  if (optionScanner.optionIndex < args.wordCount)
    request->hexFile = args.words[optionScanner.optionIndex];
  return 1;
}
