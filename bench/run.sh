#!/usr/bin/env bash
# The congress-scale benchmarks in one command: builds what they need, generates the
# congress-scale proceedings into the build directory when they are missing, and runs each piece
# of work beside its floor. Not part of the build or the tests.
#
#   bench/run.sh [--runs N] [--only TEXT]     (BUILD_DIR=... to use another build directory)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build}

runs=5
for ((i = 1; i <= $#; i++)); do
  if [ "${!i}" = "--runs" ]; then
    next=$((i + 1))
    runs=${!next}
  fi
done

targets=(mirzo_bench)
viewer=""
if [ -f "$here/viewer/CMakeLists.txt" ]; then
  targets+=(bench_viewer)
  viewer="$build/bench/viewer/bench_viewer"
fi

# The build's own output goes to stderr: stdout carries the tables alone.
cmake -S "$root" -B "$build" >&2
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >&2

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QT_LOGGING_RULES="qt.webenginecontext.debug=false"
"$build/bench/mirzo_bench" "$@"
if [ -n "$viewer" ]; then
  echo
  echo "Abstracts (bench/viewer):"
  "$viewer" "$runs"
fi
