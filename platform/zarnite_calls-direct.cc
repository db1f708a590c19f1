// The host and 64-bit Windows have one calling convention: plain calls.
#include "platform/zarnite_calls.h"

#include "platform/zarnite.h"

// Dispatches each operation as an ordinary typed call, so the compiler places the arguments and no
// stack repair is needed; values is read for the dialog alone.
std::int32_t callZarnite(ZarniteOperation operation, const ZarniteDialogValues &values) {
  switch (operation) {
  case ZARNITE_INIT:
    return zarniteInit();
  case ZARNITE_PROGRAM_DIALOG:
    return zarniteProgramDialog(values.mode, values.lockBits, values.hexFile, values.lptPort,
                                values.clockMHz, values.noInteraction, values.allowChange1,
                                values.allowChange2, values.allowChange3, values.allowChange4,
                                values.fixedArg11, values.fixedArg12);
  // Leaves the switch for the shared return below, which also gives a value outside the
  // enumerators a defined result: it releases.
  case ZARNITE_RELEASE:
    break;
  }
  return zarniteRelease();
}
