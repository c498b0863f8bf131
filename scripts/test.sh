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
  # intercept_tls_get_addr is off: the runtime of this compiler (GCC 12) takes a dynamic TLS
  # block that happens to start 16 bytes into a page for one with the header glibc dropped in
  # 2.25, and at the leak check its tracer then scans a range read from the two words before the
  # block and dies ("Tracer caught signal 11", a small address). Libraries loaded at run time
  # (the database client and embedded engine with the SQL driver, libxapian, libuuid) keep their
  # threads' data in dynamic TLS, so whether a run hits it depends on where those blocks land
  # (the program failed so in 3 of 3 parallel runs once the web engine's libraries no longer
  # came first; none of 3 with this). The leak check stays whole: the blocks are ordinary heap
  # blocks, reached from each thread's TLS vector, which is scanned with the thread.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:new_delete_type_mismatch=0:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

cmake -S "$top" -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
cd "$build"
# The tests run from the build as it is now: none of them builds (packaging/CMakeLists.txt).
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
