#include "launcher/launcher_main.h"

#include "launcher/main_window.h"
#include "launcher/read_command_line.h"
#include "launcher/usage_message.h"
#include "platform/zarnite.h"

// The signature is WinMain's.
// cppcheck-suppress constParameter
int launcherMain(HINSTANCE, HINSTANCE previousInstance, LPSTR commandTail, int) {
  ProgrammingRequest request;
  if (!readCommandLine(commandTail, &request)) {
    showUsage();
    return 1;
  }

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
