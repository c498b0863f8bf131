/* The launcher must start on a machine whose C library is older than the one it is built with,
 * if only to say that the program needs a newer one. Every C library function it calls is bound
 * to the oldest version of it that x86-64 has (GLIBC_2.2.5), which every C library since 2002
 * defines; the few whose default version is newer than that are named here. The test of the
 * image checks that the launcher asks for nothing newer than GLIBC_2.17. Included first by
 * every file of the launcher. */
#pragma once

#define _GNU_SOURCE 1

__asm__(".symver memcpy,memcpy@GLIBC_2.2.5");
__asm__(".symver realpath,realpath@GLIBC_2.2.5");
