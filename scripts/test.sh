#!/usr/bin/env bash
# Builds the suite and runs every test. On a fresh machine it first installs what the
# build and the tests need (Debian packages), when something is missing.
#   scripts/test.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
apt_updated=""

# The package lists, updated once before the first look-up or install.
update_package_lists() {
  [ -n "$apt_updated" ] || $sudo_cmd apt-get update -qq
  apt_updated=yes
}
install_packages() {
  echo "installing: $*"
  update_package_lists
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$@"
}

# One rule for every tool, header and library: what shows that it is there, and the
# package that brings it; whatever is missing is installed.
#   command NAME          a program on PATH
#   file PATTERN          a file (a shell pattern) on the machine
needs=(
  "command cmake                               cmake"
  "command g++                                 g++"
  "command gfortran                            gfortran"
  "command tmux                                tmux"
  "command clang++                             clang"
  "file    /usr/include/gtest/gtest.h          libgtest-dev"
  "file    /usr/include/gmock/gmock.h          libgmock-dev"
  "file    /usr/include/benchmark/benchmark.h  libbenchmark-dev"
  "file    /usr/lib/*/liblapack.so             liblapack-dev"
)
present() {
  case $1 in
    command) command -v "$2" >/dev/null 2>&1 ;;
    file) compgen -G "$2" >/dev/null ;;
  esac
}
missing=()
for need in "${needs[@]}"; do
  read -r kind what package <<<"$need"
  present "$kind" "$what" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] || install_packages "${missing[@]}"

# The fuzzer runtime of whichever clang is installed: a fuzz target must link. Its package
# carries the clang major version (libclang-rt-N-dev; libclang-common-N-dev before clang 14).
fuzz_cxx=${CXX_FUZZ:-clang++}
fuzzer_links() {
  local dir status
  dir=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$dir/t.cpp"
  status=0
  "$fuzz_cxx" -fsanitize=fuzzer "$dir/t.cpp" -o "$dir/t" >/dev/null 2>&1 || status=1
  rm -rf "$dir"
  return $status
}
if ! fuzzer_links; then
  major=$("$fuzz_cxx" -dumpversion)
  major=${major%%.*}
  update_package_lists
  runtime=libclang-rt-$major-dev
  apt-cache show "$runtime" >/dev/null 2>&1 || runtime=libclang-common-$major-dev
  install_packages "$runtime"
  fuzzer_links || { echo "clang $major cannot link a fuzz target after installing $runtime" >&2; exit 1; }
fi

jobs=$(nproc)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEL_BENCH=ON "$@"
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
