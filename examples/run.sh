#!/bin/sh
# Runs the main job on an example the way the driver runs a processing: the data preparation
# tovel0 on a user's data file and its region and model files (tovel1 0, the diagnostics,
# when a stage leaves LOSE.AUX), the computing chain tovel2, tovel3, tovel4 (the trial
# fields, the group factors and the reconstructed field with its error of fit), tovel7 0
# when the data were taken in the sediment (SEDIMENT.AUX), the mass balance and printable
# report tovel6, and last the driver's restoring of DOMAIN.AUX.
#
#   examples/run.sh [SCRATCH_DIR]
#
# The example is examples/bay (a small bay: a user's data file DAT/BAY.DAT with a river mouth,
# an outfall, one unknown input, an air input and five stations, and one valued open
# boundary); TOVEL_EXAMPLE=basin runs examples/basin instead, which starts from a model file
# as the preparation leaves it (TOVEL_EXAMPLE may also be the absolute path of a folder of
# one's own). An example holding DOMAIN.AUX starts with tovel0.
#
# Builds the programs first (cmake into build/ of the repository) when they are missing;
# TOVEL_BUILD_DIR names another build directory. The example is copied into SCRATCH_DIR (a
# new temporary directory when none is given); the stages run there one after another with
# standard input from /dev/null, each with its console output in STAGE.log.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOVEL_BUILD_DIR:-"$root/build"}
bin="$build/bin"
case "${TOVEL_EXAMPLE:-bay}" in
/*) example=$TOVEL_EXAMPLE ;;
*) example="$root/examples/${TOVEL_EXAMPLE:-bay}" ;;
esac
[ -d "$example" ] || { echo "no example $example" >&2; exit 1; }

programs="tovel0 tovel1 tovel2 tovel3 tovel4 tovel6 tovel7"
missing=no
for p in $programs; do [ -x "$bin/$p" ] || missing=yes; done
if [ "$missing" = yes ]; then
    echo "Building the programs in $build ..."
    if command -v ninja >/dev/null 2>&1; then
        cmake -S "$root" -B "$build" -G Ninja >/dev/null
    else
        cmake -S "$root" -B "$build" >/dev/null
    fi
    # shellcheck disable=SC2086
    cmake --build "$build" --target $programs >/dev/null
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

# Runs one stage with its option, if any; a run-time error (status 1) ends the example with
# its message.
stage() {
    program=$1
    shift
    echo "Running $program${1:+ $*} ..."
    if ! "$bin/$program" "$@" </dev/null >"$program.log" 2>"$program.err"; then
        cat "$program.err" >&2
        fail "$program ended with a run-time error (see $work/$program.log)"
    fi
}

# A stage that left LOSE.AUX: the diagnostics gather it with the model files into
# ANALYSIS.AUX, and the processing ends there.
diagnose() {
    rm -f ANALYSIS.AUX BOUNCON.AUX
    stage tovel1 0
    fail "$1 (the diagnostics are in $work/ANALYSIS.AUX)"
}

# One rename of IZVRSI.BAT's lines: the file $1 (a path relative to the working directory,
# '\' separating folders) to the name $2 in its folder, never replacing a file.
rename_in_place() {
    from=$(printf '%s' "$1" | tr '\\' '/')
    to="$(dirname -- "$from")/$2"
    [ -f "$from" ] || fail "IZVRSI.BAT: there is no file $from to rename"
    [ -e "$to" ] && fail "IZVRSI.BAT: $to exists already"
    mv -- "$from" "$to"
}

# The driver's step after tovel6: the renames that IZVRSI.BAT lists, read as data (its lines
# are never handed to a shell or a command processor), or else NOVI.AUX back to DOMAIN.AUX.
restore_domain() {
    if [ -f IZVRSI.BAT ]; then
        set -f
        while IFS= read -r line || [ -n "$line" ]; do
            line=$(printf '%s' "$line" | tr -d '\r')
            [ -n "$line" ] || continue
            # shellcheck disable=SC2086
            set -- $line
            [ $# -eq 3 ] && [ "$1" = REN ] || fail "IZVRSI.BAT: not a rename: $line"
            case "$2$3" in *[!A-Za-z0-9._\\/-]*) fail "IZVRSI.BAT: not a file name: $line" ;; esac
            case "$3" in */* | *\\*) fail "IZVRSI.BAT: a new name holds a folder: $line" ;; esac
            rename_in_place "$2" "$3"
        done <IZVRSI.BAT
        set +f
        rm -f IZVRSI.BAT
    elif [ -f NOVI.AUX ]; then
        [ -e DOMAIN.AUX ] && fail "DOMAIN.AUX exists beside NOVI.AUX"
        mv -- NOVI.AUX DOMAIN.AUX
    fi
}

# The files each stage creates as new, removed before it starts; the markers it may leave.
# A data set with its DOMAIN.AUX is a whole processing, from the preparation to the report;
# a model file alone runs the computing chain.
whole=no
[ -f DOMAIN.AUX ] && whole=yes
if [ "$whole" = yes ]; then
    rm -f ZATON.AUX ZATOM.AUX LOSE.AUX LOSE1.AUX INFORM0.AUX INFORM2.AUX AIRFLUX.AUX
    stage tovel0
    [ -f LOSE1.AUX ] && fail "tovel0 left LOSE1.AUX: the processing was aborted"
    [ -f LOSE.AUX ] && diagnose "tovel0 left LOSE.AUX: incorrect data or a limit (see $work/tovel0.log)"
    [ -f ZATOM.AUX ] && fail "tovel0 left ZATOM.AUX: an inflow point has no B-point"
    [ -f ZATON.AUX ] || fail "tovel0 left no ZATON.AUX: the data set, its catalogue row or TEMEL1.AUX is missing"
fi

rm -f ZAGA.AUX LOSE.AUX
stage tovel2
[ -f LOSE.AUX ] && diagnose "tovel2 left LOSE.AUX: an error in the numerical mesh"
[ -f ZAGA.AUX ] || fail "tovel2 left no ZAGA.AUX"

rm -f SCALE.AUX TRAGOVI.AUX TOCKE.AUX
stage tovel3
[ -f SCALE.AUX ] || fail "tovel3 left no SCALE.AUX"
# One count record and one record per fitted trial: three trials with S-stations.
[ "$(wc -l <SCALE.AUX)" -eq 4 ] || fail "tovel3 could not fit every trial (see SCALE.AUX)"

rm -f REZUL.AUX ULAZ.AUX SUBFLX.AUX INFORM1.AUX INFORM4.AUX
stage tovel4
[ -f REZUL.AUX ] || fail "tovel4 left no REZUL.AUX (see $work/tovel4.log)"

# Data of the sediment: the field is scaled to the water column first.
if [ -f SEDIMENT.AUX ]; then
    rm -f CRTEZ.AUX
    stage tovel7 0
fi

if [ "$whole" = yes ]; then
    rm -f INFORM.AUX NOVI.AUX IZVRSI.BAT
    stage tovel6
    [ -f INFORM.AUX ] || fail "tovel6 left no INFORM.AUX (see $work/tovel6.log)"
    restore_domain
fi

echo
echo "Results in $work:"
if [ "$whole" = yes ]; then
    echo "  ZATON.AUX    the model file of the preparation"
    echo "  INFORM0.AUX  the open boundaries and the B-points"
    echo "  INFORM2.AUX  the fixed inputs"
fi
echo "  REZUL.AUX    the reconstructed concentration field"
echo "  ULAZ.AUX     the fitted inputs (kg/day)"
echo "  INFORM1.AUX  the station table and the error of fit"
echo "  INFORM4.AUX  the input report"
[ "$whole" = yes ] && echo "  INFORM.AUX   the printable report of the processing, with the mass balance"
if grep -q "The error is too large" INFORM1.AUX; then
    echo "Error of fit: too large (see INFORM1.AUX)"
else
    # The last field of the fraction line "... = 0.531E-02".
    fit=$(LC_ALL=C sed -n 's/^.*  = *\([-0-9.E+]*\)$/\1/p' INFORM1.AUX)
    [ -n "$fit" ] || fail "INFORM1.AUX holds no error of fit"
    echo "Error of fit: $fit"
fi
[ "$whole" = yes ] && echo "The report: $work/INFORM.AUX"
exit 0
