#!/bin/sh
# Runs the computing chain tovel2, tovel3, tovel4 on the sample basin in examples/basin:
# the trial fields, the group factors and the reconstructed field with its error of fit.
#
#   examples/run.sh [SCRATCH_DIR]
#
# Builds the programs first (cmake into build/ of the repository) when they are missing;
# TOVEL_BUILD_DIR names another build directory. The basin is copied into SCRATCH_DIR (a new
# temporary directory when none is given); the stages run there one after another with
# standard input from /dev/null, each with its console output in STAGE.log.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVEL_BUILD_DIR:-"$root/build"}
bin="$build/bin"

if [ ! -x "$bin/tovel2" ] || [ ! -x "$bin/tovel3" ] || [ ! -x "$bin/tovel4" ]; then
    echo "Building the programs in $build ..."
    if command -v ninja >/dev/null 2>&1; then
        cmake -S "$root" -B "$build" -G Ninja >/dev/null
    else
        cmake -S "$root" -B "$build" >/dev/null
    fi
    cmake --build "$build" --target tovel2 tovel3 tovel4 >/dev/null
fi

if [ $# -ge 1 ]; then
    mkdir -p "$1"
    work=$(cd "$1" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/tovel-example-XXXXXX")
fi
cp "$root/examples/basin/"* "$work/"
cd "$work"

fail() {
    echo "example run failed: $*" >&2
    exit 1
}

# Runs one stage; a run-time error (status 1) ends the example with its message.
stage() {
    echo "Running $1 ..."
    if ! "$bin/$1" </dev/null >"$1.log" 2>"$1.err"; then
        cat "$1.err" >&2
        fail "$1 ended with a run-time error (see $work/$1.log)"
    fi
}

# The files each stage creates as new, removed before it starts; the markers it may leave.
rm -f ZAGA.AUX LOSE.AUX
stage tovel2
[ -f LOSE.AUX ] && fail "tovel2 left LOSE.AUX: an error in the numerical mesh"
[ -f ZAGA.AUX ] || fail "tovel2 left no ZAGA.AUX"

rm -f SCALE.AUX TRAGOVI.AUX TOCKE.AUX
stage tovel3
[ -f SCALE.AUX ] || fail "tovel3 left no SCALE.AUX"
# One count record and one record per fitted trial: three trials with S-stations.
[ "$(wc -l <SCALE.AUX)" -eq 4 ] || fail "tovel3 could not fit every trial (see SCALE.AUX)"

rm -f REZUL.AUX ULAZ.AUX SUBFLX.AUX INFORM1.AUX INFORM4.AUX
stage tovel4
[ -f REZUL.AUX ] || fail "tovel4 left no REZUL.AUX (see $work/tovel4.log)"

echo
echo "Results in $work:"
echo "  REZUL.AUX    the reconstructed concentration field"
echo "  ULAZ.AUX     the fitted inputs (kg/day)"
echo "  INFORM1.AUX  the station table and the error of fit"
echo "  INFORM4.AUX  the input report"
if grep -q "The error is too large" INFORM1.AUX; then
    echo "Error of fit: too large (see INFORM1.AUX)"
else
    # The last field of the fraction line "... = 0.531E-02".
    fit=$(LC_ALL=C sed -n 's/^.*  = *\([-0-9.E+]*\)$/\1/p' INFORM1.AUX)
    [ -n "$fit" ] || fail "INFORM1.AUX holds no error of fit"
    echo "Error of fit: $fit"
fi
