#!/bin/sh
# Runs the main job on an example: the data preparation tovel0 on a user's data file and its
# region and model files, then the computing chain tovel2, tovel3, tovel4: the trial fields,
# the group factors and the reconstructed field with its error of fit.
#
#   examples/run.sh [SCRATCH_DIR]
#
# The example is examples/bay (a small bay: a user's data file DAT/BAY.DAT with a river mouth,
# an outfall, one unknown input, an air input and five stations, and one valued open
# boundary); TOVEL_EXAMPLE=basin runs examples/basin instead, which starts from a model file
# as the preparation leaves it. An example holding DOMAIN.AUX starts with tovel0.
#
# Builds the programs first (cmake into build/ of the repository) when they are missing;
# TOVEL_BUILD_DIR names another build directory. The example is copied into SCRATCH_DIR (a
# new temporary directory when none is given); the stages run there one after another with
# standard input from /dev/null, each with its console output in STAGE.log.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVEL_BUILD_DIR:-"$root/build"}
bin="$build/bin"
example="$root/examples/${TOVEL_EXAMPLE:-bay}"
[ -d "$example" ] || { echo "no example $example" >&2; exit 1; }

if [ ! -x "$bin/tovel0" ] || [ ! -x "$bin/tovel2" ] || [ ! -x "$bin/tovel3" ] || [ ! -x "$bin/tovel4" ]; then
    echo "Building the programs in $build ..."
    if command -v ninja >/dev/null 2>&1; then
        cmake -S "$root" -B "$build" -G Ninja >/dev/null
    else
        cmake -S "$root" -B "$build" >/dev/null
    fi
    cmake --build "$build" --target tovel0 tovel2 tovel3 tovel4 >/dev/null
fi

if [ $# -ge 1 ]; then
    mkdir -p "$1"
    work=$(cd "$1" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/tovel-example-XXXXXX")
fi
cp -R "$example/." "$work/"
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
if [ -f DOMAIN.AUX ]; then
    rm -f ZATON.AUX ZATOM.AUX LOSE.AUX LOSE1.AUX INFORM0.AUX INFORM2.AUX AIRFLUX.AUX
    stage tovel0
    [ -f LOSE1.AUX ] && fail "tovel0 left LOSE1.AUX: the processing was aborted"
    [ -f LOSE.AUX ] && fail "tovel0 left LOSE.AUX: incorrect data or a limit (see $work/tovel0.log)"
    [ -f ZATOM.AUX ] && fail "tovel0 left ZATOM.AUX: an inflow point has no B-point"
    [ -f ZATON.AUX ] || fail "tovel0 left no ZATON.AUX: the data set, its catalogue row or TEMEL1.AUX is missing"
fi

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
if [ -f DOMAIN.AUX ]; then
    echo "  ZATON.AUX    the model file of the preparation"
    echo "  INFORM0.AUX  the open boundaries and the B-points"
    echo "  INFORM2.AUX  the fixed inputs"
fi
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
