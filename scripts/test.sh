#!/usr/bin/env bash
# Sets everything up, builds the program and its tests, and runs the tests (headless).
#
#   scripts/test.sh              build/ as everyone builds it
#   scripts/test.sh --sanitize   build-asan/, everything built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer; any report fails its test
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRZO_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build="$top/build-asan"
  options+=(-DMIRZO_SANITIZE=ON)
  suppressions="$top/tests/support/sanitizers"
  # Any report fails the process that makes it, and so its test. Leaks are checked except in the
  # outside code lsan.supp lists; full stacks are unwound so that those entries can match.
  # new_delete_type_mismatch is off: the web engine (Chromium, inside our process) deletes
  # objects through a base of another size, and that report cannot be suppressed by library;
  # our own code is held to the same rule at compile time (-Wdelete-non-virtual-dtor, -Werror).
  # intercept_tls_get_addr is off: with it, this libasan records the dynamic TLS blocks that
  # __tls_get_addr hands out, and on Debian 12's glibc it records bogus ones for some modules;
  # LeakSanitizer's tracer then faults walking them at exit ("Tracer caught signal 11"), in
  # whichever test the memory layout happens to expose (seen with libxapian and libuuid loaded).
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:new_delete_type_mismatch=0:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

cmake -S "$top" -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
