#include "launcher/read_command_line.h"

#include "args/command_line.h"
#include "args/option_scanner.h"
#include "launcher/option_rules.h"

int readCommandLine(char *commandTail, ProgrammingRequest *request, TailReading *reading) {
  *request = defaultRequest();
  ArgVector args;
  int fits = splitCommandLine(commandTail, &args);

  // Word 0 is already the first argument. A run that ended at a rejected
  // letter leaves a cluster position behind, so the rest is cleared too.
  optionScanner = {0, nullptr, nullptr};
  int letter, accepted = 1;
  while (accepted && (letter = scanOption(args.wordCount, args.words, OPTION_STRING)) != -1)
    accepted = applyOption(request, letter, optionScanner.optionArgument);

  int next = optionScanner.optionIndex;
  const char *hexFile = accepted && next < args.wordCount ? args.words[next] : nullptr;
  if (reading != nullptr) *reading = {next, hexFile != nullptr ? next : -1, hexFile};
  if (!fits || !accepted) return 0;
  request->hexFile = hexFile;
  return 1;
}
