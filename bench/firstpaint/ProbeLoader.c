/* Preloaded (LD_PRELOAD) into each program whose start-up the benchmarks measure, in place of the
 * first-paint probe itself: the preload is inherited by everything the program starts, the
 * image's launcher included, which is a C program that loads no Qt. Loading the probe there
 * would load Qt into the launcher as well and charge the program for it. This library needs
 * nothing but the C library, and loads the probe (MIRZO_BENCH_PROBE) only into a process that
 * is a Qt Widgets program already. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void load_probe(void)
{
    const char *probe = getenv("MIRZO_BENCH_PROBE");
    if (!probe || !*probe || !dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD))
        return;
    if (!dlopen(probe, RTLD_NOW | RTLD_GLOBAL))
        fprintf(stderr, "bench: cannot load the first-paint probe: %s\n", dlerror());
}
