/*
 * Turns one scanned option at a time into changes of the request, so a later option overrides or
 * adds to what earlier ones left.
 */
#include "launcher/option_rules.h"

#include "launcher/option_numbers.h"

static void setMode(ProgrammingRequest *request, std::int32_t mode) {
  request->mode = mode;
  request->noInteraction = 1;
}

int applyOption(ProgrammingRequest *request, int letter, const char *argument) {
  switch (letter) {
  case 'p': setMode(request, MODE_PROGRAM); return 1;
  case 'v': setMode(request, MODE_VERIFY); return 1;
  case 'r': setMode(request, MODE_READ); return 1;
  case 's':
    // After -p this brings interaction back, but a later -p does not restore the allowChange
    // values cleared here.
    request->mode = MODE_PROGRAM;
    request->noInteraction = 0;
    request->allowChange1 = 0;
    request->allowChange2 = 0;
    request->allowChange3 = 0;
    request->allowChange4 = 0;
    return 1;
  case 'R':
    request->lockBits |= LOCK_READ_PROTECT;
    return 1;
  case 'W': {
    std::uint32_t code = static_cast<std::uint32_t>(integerArgument(argument)) & 15u;
    // Clearing the field first lets the last -W win and keeps bit 0 from -R: -W 9 stores 0x12.
    request->lockBits = (request->lockBits & ~LOCK_WRITE_FIELD) | code << 1;
    return 1;
  }
  case 'l': {
    std::int32_t port = integerArgument(argument);
    if (port >= 1 && port <= 4) request->lptPort = port;
    return 1;
  }
  case 'c':
    request->clockMHz = clockArgument(argument);
    return 1;
  default:
    return 0;
  }
}
