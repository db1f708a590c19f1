/*
 * Zeroes the whole request first, so lock bits, hex file, port and clock start out unset.
 */
#include "launcher/programming_request.h"

ProgrammingRequest defaultRequest() {
  ProgrammingRequest request = {};
  request.mode = MODE_PROGRAM;
  request.allowChange1 = 1;
  request.allowChange2 = 1;
  request.allowChange3 = 1;
  request.allowChange4 = 1;
  request.fixedArg11 = 1;
  request.fixedArg12 = 1;
  return request;
}
