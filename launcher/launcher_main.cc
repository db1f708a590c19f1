#include "launcher/launcher_main.h"

#include "launcher/main_window.h"
#include "launcher/read_command_line.h"
#include "launcher/usage_message.h"
#include "platform/zarnite_calls.h"

// The signature is WinMain's (older cppcheck calls the finding by the
// first name, newer by the second).
// cppcheck-suppress constParameter
// cppcheck-suppress constParameterPointer
int launcherMain(HINSTANCE, HINSTANCE previousInstance, LPSTR commandTail, int) {
  ProgrammingRequest request;
  if (!readCommandLine(commandTail, &request)) {
    showUsage();
    return 1;
  }

  if (previousInstance == nullptr) registerMainWindowClass();
  createMainWindow();

  if (!callZarnite(ZARNITE_INIT, request)) return 1;
  callZarnite(ZARNITE_PROGRAM_DIALOG, request);
  callZarnite(ZARNITE_RELEASE, request);
  return 0;
}
