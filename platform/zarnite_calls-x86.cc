// 32-bit x86 Windows: a __cdecl library leaves its arguments on the stack
// for the caller to remove, a __stdcall one removes them itself. Which one
// zarnite.dll is cannot be known, so every call goes through one routine
// that saves the stack pointer in its frame and puts it back from there.
#include "platform/zarnite_calls.h"

#include <cstring>

#include "platform/zarnite.h"

namespace {

using ZarniteFunction = void (*)();
constexpr int ARGUMENT_WORDS = 12;

}  // namespace

// Calls function with the twelve words as its stack arguments, on a stack
// aligned to 16 bytes, and returns what it left in EAX. The stack pointer
// comes back from EBP, which both conventions preserve (as they preserve
// ESI and EDI), so it does not matter how many bytes the callee popped.
extern "C" std::int32_t callKeepingStack(ZarniteFunction function, const std::uint32_t *words)
    __asm__("tolvexCallKeepingStack");
__asm__(R"(
    .text
    .globl  tolvexCallKeepingStack
tolvexCallKeepingStack:
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %esi
    pushl   %edi
    subl    $48, %esp
    andl    $-16, %esp
    movl    %esp, %edi
    movl    12(%ebp), %esi
    movl    $12, %ecx
    cld
    rep movsl
    call    *8(%ebp)
    leal    -8(%ebp), %esp
    popl    %edi
    popl    %esi
    popl    %ebp
    ret
)");

static std::uint32_t word(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::int32_t callZarnite(ZarniteOperation operation, const ZarniteDialogValues &values) {
  std::uint32_t words[ARGUMENT_WORDS] = {};
  switch (operation) {
  case ZARNITE_INIT:
    return callKeepingStack(reinterpret_cast<ZarniteFunction>(&zarniteInit), words);
  case ZARNITE_RELEASE:
    return callKeepingStack(reinterpret_cast<ZarniteFunction>(&zarniteRelease), words);
  case ZARNITE_PROGRAM_DIALOG:
    break;
  }
  std::uint32_t clockBits;
  static_assert(sizeof clockBits == sizeof values.clockMHz, "the clock travels as a 32-bit single");
  memcpy(&clockBits, &values.clockMHz, sizeof clockBits);
  words[0] = word(values.mode);
  words[1] = values.lockBits;
  words[2] = reinterpret_cast<std::uintptr_t>(values.hexFile);
  words[3] = word(values.lptPort);
  words[4] = clockBits;
  words[5] = word(values.noInteraction);
  words[6] = word(values.allowChange1);
  words[7] = word(values.allowChange2);
  words[8] = word(values.allowChange3);
  words[9] = word(values.allowChange4);
  words[10] = word(values.fixedArg11);
  words[11] = word(values.fixedArg12);
  return callKeepingStack(reinterpret_cast<ZarniteFunction>(&zarniteProgramDialog), words);
}
