// A 32-bit Windows program that the Wine tests run beside a stand-in
// zarnite.dll: it calls the library's three functions through the
// launcher's own stack routine from stacks of each alignment (0, 4, 8 and
// 12 bytes below a multiple of 16 at the call), in that order, and exits
// with the registers that the routine failed to keep: 1 ESP, 2 EBX, 4 ESI,
// 8 EDI (0: all kept). Windows promises 32-bit code only 4-byte alignment,
// and a library built for SSE may need 16: the routine must give 16 whatever
// its caller had, which the launcher's own calls, made from one frame,
// cannot show; and a caller may keep anything in the registers that the
// conventions preserve.
#include <cstdint>

#include "platform/zarnite.h"

extern "C" unsigned probeCall(unsigned offset, void (*function)(), const std::uint32_t *words)
    __asm__("probeCall");
__asm__(R"(
    .text
    .globl  probeCall
probeCall:
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    andl    $-16, %esp
    subl    8(%ebp), %esp
    subl    $8, %esp
    pushl   16(%ebp)
    pushl   12(%ebp)
    movl    %esp, probeStackAtCall
    movl    $0x0b0b0b0b, %ebx
    movl    $0x05050505, %esi
    movl    $0x0d0d0d0d, %edi
    call    tolvexCallKeepingStack
    xorl    %eax, %eax
    cmpl    probeStackAtCall, %esp
    je      1f
    orl     $1, %eax
1:  cmpl    $0x0b0b0b0b, %ebx
    je      2f
    orl     $2, %eax
2:  cmpl    $0x05050505, %esi
    je      3f
    orl     $4, %eax
3:  cmpl    $0x0d0d0d0d, %edi
    je      4f
    orl     $8, %eax
4:  leal    -12(%ebp), %esp
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret
    .lcomm  probeStackAtCall, 4
)");

int main() {
  // mode 1, no lock bits, no file, no port, no clock, no interaction,
  // nothing to change, the two fixed values
  const std::uint32_t words[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1};
  using Function = void (*)();
  const Function functions[] = {reinterpret_cast<Function>(&zarniteInit),
                                reinterpret_cast<Function>(&zarniteProgramDialog),
                                reinterpret_cast<Function>(&zarniteRelease)};
  unsigned notKept = 0;
  for (unsigned offset = 0; offset < 16; offset += 4)
    for (Function function : functions) notKept |= probeCall(offset, function, words);
  return static_cast<int>(notKept);
}
