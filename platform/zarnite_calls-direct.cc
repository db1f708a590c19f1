// The host and 64-bit Windows have one calling convention: plain calls.
#include "platform/zarnite_calls.h"

#include "platform/zarnite.h"

std::int32_t callZarnite(ZarniteOperation operation, const ProgrammingRequest &request) {
  switch (operation) {
  case ZARNITE_INIT:
    return zarniteInit();
  case ZARNITE_PROGRAM_DIALOG:
    return zarniteProgramDialog(request.mode, request.lockBits, request.hexFile, request.lptPort,
                                request.clockMHz, request.noInteraction, request.allowChange1,
                                request.allowChange2, request.allowChange3, request.allowChange4,
                                request.fixedArg11, request.fixedArg12);
  case ZARNITE_RELEASE:
    break;
  }
  return zarniteRelease();
}
