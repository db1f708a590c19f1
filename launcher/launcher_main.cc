#include "launcher/launcher_main.h"

#include "args/command_line.h"
#include "args/option_scanner.h"
#include "launcher/main_window.h"
#include "launcher/programming_request.h"
#include "launcher/usage_message.h"
#include "platform/zarnite.h"

// The signature is WinMain's.
// cppcheck-suppress constParameter
int launcherMain(HINSTANCE, HINSTANCE previousInstance, LPSTR commandTail, int) {
  ProgrammingRequest request = defaultRequest();
  ArgVector args;
  if (!splitCommandLine(commandTail, &args)) {  // more words than fit
    showUsage();
    return 1;
  }

  // Word 0 is already the first argument. A run that ended at a rejected
  // letter leaves a cluster position behind, so the rest is cleared too.
  optionScanner = {0, nullptr, nullptr};
  int letter;
  while ((letter = scanOption(args.wordCount, args.words, OPTION_STRING)) != -1) {
    if (!applyOption(&request, letter, optionScanner.optionArgument)) {
      showUsage();
      return 1;
    }
  }
  if (optionScanner.optionIndex < args.wordCount)
    request.hexFile = args.words[optionScanner.optionIndex];

  if (previousInstance == nullptr) registerMainWindowClass();
  createMainWindow();

  if (!zarniteInit()) return 1;
  zarniteProgramDialog(request.mode, request.lockBits, request.hexFile,
                       request.lptPort, request.clockMHz, request.noInteraction,
                       request.allowChange1, request.allowChange2,
                       request.allowChange3, request.allowChange4,
                       request.fixedArg11, request.fixedArg12);
  zarniteRelease();
  return 0;
}
