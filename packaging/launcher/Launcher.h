/* The launcher: what a desktop starts from the image's root (mirzo2012). It needs nothing but
 * the C library, checks what the image cannot carry before the program loads, tells a visitor
 * who cannot run it why, and otherwise starts the program (.mirzo2012) with the libraries that
 * suit this machine. */
#pragma once

#include <stddef.h>

enum { PATH_SIZE = 4096 };

/* Libraries.c: the machine's libraries. */

/* The path of the machine's library `soname` (for this machine's 64-bit programs), as the
 * loader finds it: its cache (ld.so.cache), then the usual folders. 0 when it has none. */
int machine_library(const char *soname, char *path, size_t size);

/* Whether the library file `machine` can stand in for `image`: it defines every symbol version
 * that `image` defines (so it is the same or newer), or, when they define none, its file name
 * carries the same or a higher version. */
int machine_library_suffices(const char *machine, const char *image);

/* Tell.c: the visitor is told in a window when the desktop has a tool to show one, and always
 * on the standard error. */
void tell(const char *message);
