#!/usr/bin/env bash
# The congress-scale benchmarks in one command: builds what they need, generates the
# congress-scale proceedings into the build directory when they are missing, and runs each piece
# of work beside its floor. Not part of the build or the tests.
#
#   bench/run.sh [--runs N] [--only TEXT]     (BUILD_DIR=... to use another build directory)
#   bench/run.sh --growth [--rounds K] [--runs N] [--only TEXT]
#
# --growth runs the table at congress scale and again over a whole archive (100,000 papers) and
# prints how each piece of work grew. With --rounds the two sizes take turns K times, so that
# both meet the machine's load alike, and each piece of work counts with the median of its
# rounds.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build}

runs=5
rounds=1
growth=""
passed=()
for ((i = 1; i <= $#; i++)); do
  if [ "${!i}" = "--runs" ]; then
    next=$((i + 1))
    runs=${!next}
  fi
  if [ "${!i}" = "--growth" ]; then
    growth=1
  elif [ "${!i}" = "--rounds" ]; then
    i=$((i + 1))
    rounds=${!i}
  else
    passed+=("${!i}")
  fi
done
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "--rounds takes a whole number from 1" >&2
  exit 2
fi

targets=(mirzo_bench)
if [ -n "$growth" ]; then
  targets+=(bench_archive_image bench_archive_keys_image)
fi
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
if [ -n "$growth" ]; then
  saved=$(mktemp -d)
  trap 'rm -rf "$saved"' EXIT
  for ((round = 1; round <= rounds; round++)); do
    [ "$rounds" -gt 1 ] && echo "Round $round of $rounds:"
    echo "Congress scale:"
    "$build/bench/mirzo_bench" "${passed[@]}" --save "$saved/congress.$round"
    echo "Whole archive:"
    "$build/bench/mirzo_bench" "${passed[@]}" --image "$build/bench/image-100000" \
      --keys-image "$build/bench/image-100000-keys" --save "$saved/archive.$round"
    cat "$saved/congress.$round" >>"$saved/congress"
    cat "$saved/archive.$round" >>"$saved/archive"
  done
  echo "Growth from congress scale to the whole archive (medians):"
  "$build/bench/mirzo_bench" --growth "$saved/congress" "$saved/archive"
  exit 0
fi
"$build/bench/mirzo_bench" "$@"
if [ -n "$viewer" ]; then
  echo
  echo "Abstracts (bench/viewer):"
  "$viewer" "$runs"
fi
