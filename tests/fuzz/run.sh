#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a bounded time from the committed seed corpus.
#   tests/fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
# New inputs that a run finds go to BUILD_DIR/corpus/<target>/, crashes to
# BUILD_DIR/crashes/<target>/; the committed corpus is only read. With TOVEL_WERROR=ON in the
# environment (as in CI) every compiler warning is an error, as in the CMake build.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: tests/fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]}
seconds=${2:-30}
mkdir -p "$build"
build=$(cd "$build" && pwd)

cxx=${CXX_FUZZ:-clang++}
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -ffp-contract=off
       -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -Wall -Wextra -Wpedantic
       -I"$root" -I"$root/tests/fuzz")
[ "${TOVEL_WERROR:-OFF}" != "ON" ] || flags+=(-Werror)

# The layers the targets use, as one archive: only the objects a target needs are linked.
objects=()
mkdir -p "$build/obj"
for src in "$root"/platform/*.cpp "$root"/records/*.cpp "$root"/model/*.cpp "$root"/tests/fuzz/fuzz_targets.cpp; do
  [ -e "$src" ] || continue
  rel=${src#"$root"/}
  obj="$build/obj/${rel//\//_}.o"
  if [ ! -e "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find "$root/records" "$root/model" "$root/platform" "$root/tests/fuzz" -name '*.h' -newer "$obj" -print -quit)" ]; then
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi
  objects+=("$obj")
done
rm -f "$build/libtovel_fuzz.a"
ar rcs "$build/libtovel_fuzz.a" "${objects[@]}"

status=0
for entry in "$root"/tests/fuzz/libfuzzer/*.cpp; do
  target=$(basename "$entry" .cpp)
  exe="$build/fuzz_$target"
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$entry" "$build/libtovel_fuzz.a" -o "$exe"
  mkdir -p "$build/corpus/$target" "$build/crashes/$target"
  echo "=== fuzz $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$build/crashes/$target/" \
      "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" 2>"$build/fuzz_$target.log"; then
    echo "fuzz $target: FAILED (see $build/fuzz_$target.log and $build/crashes/$target/)"
    tail -n 40 "$build/fuzz_$target.log"
    status=1
  else
    grep -E '^(#[0-9]+ *DONE|Done)' "$build/fuzz_$target.log" | tail -n 1 || true
  fi
done
exit $status
