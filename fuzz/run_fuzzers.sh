#!/bin/sh
# Builds the fuzz targets with clang in their own build folder and runs each in turn for
# FUZZ_SECONDS, seeded from the test fixtures. Findings (crash-, leak-, timeout- files) land in
# <build>/findings/<target>/; the last line per target says how many inputs it ran.
#   fuzz/run_fuzzers.sh [build folder] [seconds]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${2:-60}
cxx=${FUZZ_CXX:-$(command -v clang++ || command -v clang++-14)}

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --build "$build"

# The fixtures each target starts from: the site's own pages.
seeds_of() {
  case $1 in
    categories) echo "$root/tests/fixtures/categories" ;;
    *) echo "$root/tests/fixtures/$1 $root/fuzz/seeds/$1" ;;
  esac
}

status=0
summary=""
for target in ebay uauction amazon shoporium categories; do
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  seeds=""
  for dir in $(seeds_of $target); do
    [ -d "$dir" ] && seeds="$seeds $dir"
  done
  log=$build/fuzz_$target.log
  echo "== fuzz_$target for ${seconds}s"
  # One process at a time: the machine is shared. A page taking 10 s is a hang.
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" $seeds >"$log" 2>&1; then
    status=1
  fi
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 || true)
  found=$(ls "$findings" | wc -l)
  summary="$summary
fuzz_$target: ${runs:-stopped early} (${found} findings; log $log)"
done
echo "$summary"
exit $status
