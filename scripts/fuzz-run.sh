#!/bin/bash
# Gives every fuzz target the same budget, several targets at once, and
# prints each one's executions and coverage. Any finding fails the run (its
# input is kept under build/fuzz/artifacts/).
# usage: fuzz-run.sh SECONDS PARALLEL [extra libFuzzer flags...]
# FUZZ_TARGETS (names, space-separated) limits the run to those targets. With
# -fork=N in the flags a target runs in N processes and its executions are
# their sum.
set -u
seconds=${1:-20}
parallel=${2:-1}
shift 2 || true
export FUZZ_SECONDS_EACH=$seconds FUZZ_EXTRA="$*"
cd "$(dirname "$0")/.."
mkdir -p build/fuzz/artifacts build/fuzz/logs

run_one() {
    local f=$1 name
    name=$(basename "$f" _fuzz)
    mkdir -p "build/fuzz/work/$name"
    # shellcheck disable=SC2086
    "$f" -max_total_time="$FUZZ_SECONDS_EACH" -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$name-" \
        $FUZZ_EXTRA "build/fuzz/work/$name" "fuzz/corpus/$name" >"build/fuzz/logs/$name.log" 2>&1
    local rc=$? execs cov
    execs=$(awk '/stat::number_of_executed_units/ {print $2}' "build/fuzz/logs/$name.log" | tail -n 1)
    if [ -z "$execs" ]; then
        # fork mode prints no final stats; its status lines count all jobs
        execs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "build/fuzz/logs/$name.log" | tail -n 1)
    fi
    cov=$(grep -o 'cov: [0-9]*' "build/fuzz/logs/$name.log" | tail -n 1 | awk '{print $2}')
    printf '%-20s executions %10s  coverage %6s  %s\n' "$name" "${execs:-?}" "${cov:-?}" \
        "$([ $rc -eq 0 ] && echo ok || echo "FAILED (exit $rc, see build/fuzz/logs/$name.log)")"
    return $rc
}
export -f run_one

echo "fuzzing every target for ${seconds}s, $parallel at a time"
targets=$(ls build/fuzz/fuzz/*_fuzz)
if [ -n "${FUZZ_TARGETS:-}" ]; then
    targets=$(for t in $FUZZ_TARGETS; do echo "build/fuzz/fuzz/${t}_fuzz"; done)
fi
echo "$targets" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
rc=$?
[ $rc -eq 0 ] || echo "a fuzz target failed" >&2
exit $rc
