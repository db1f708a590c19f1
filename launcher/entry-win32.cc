// The platform's GUI start-up has already cut the program name off the tail.
#include "launcher/launcher_main.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail, int showState) {
  return launcherMain(instance, previousInstance, commandTail, showState);
}
