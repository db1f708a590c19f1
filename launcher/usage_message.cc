#include "launcher/usage_message.h"

#include "platform/win32_api.h"

void showUsage() {
  MessageBeep(0xFFFFFFFF);
  // The text goes to the box as it stands: no formatting step to change it.
  MessageBoxA(nullptr, USAGE_TEXT, USAGE_CAPTION, MB_OK);
}
