/* The entry point of the launcher, in place of the C library's own start file: that one calls
 * __libc_start_main at the version of the C library it comes with (GLIBC_2.34 and newer), which
 * an older C library cannot resolve. This one calls the oldest version, which every x86-64 C
 * library has; main and nothing else is run (the launcher has no constructors). */
#include "OldSymbols.h"

__asm__(".symver __libc_start_main,__libc_start_main@GLIBC_2.2.5\n"
        ".text\n"
        ".globl _start\n"
        ".type _start,@function\n"
        "_start:\n"
        "  xorl %ebp, %ebp\n"
        "  movq %rdx, %r9\n"            /* what the loader runs at exit */
        "  popq %rsi\n"                 /* argc */
        "  movq %rsp, %rdx\n"           /* argv */
        "  andq $-16, %rsp\n"
        "  pushq %rax\n"
        "  pushq %rsp\n"
        "  xorl %r8d, %r8d\n"           /* no fini */
        "  xorl %ecx, %ecx\n"           /* no init */
        "  movq main@GOTPCREL(%rip), %rdi\n"
        "  call *__libc_start_main@GOTPCREL(%rip)\n"
        "  hlt\n"
        ".size _start, .-_start\n"
        ".section .note.GNU-stack,\"\",@progbits\n");
