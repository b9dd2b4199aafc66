#!/usr/bin/env bash
# Line comparison speed and memory: `quorvane-cli diff` beside GNU diff on the shared generator's text
# pairs, in interleaved rounds (the shared runner), with peak RSS from the same runs.
#   bench/textdiff.sh [ROUNDS] [CASES]     default: 9 rounds; medium|large|heavy|dup-heavy|huge-single-change
#                                          |disjoint|huge-2g
# Cases: medium 100k lines 1 % edited, large 1M lines 0.5 %, heavy 100k lines 30 % (with block moves),
# dup-heavy 200k lines with 40 % repeated lines, huge-single-change 2M lines with one change; made here:
# disjoint 1M lines against 1M other lines (nothing in common), huge-2g 2.0 GB of unique lines with
# three changed lines (start, middle, end), so that every line is read, split and classed.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
cases=${2:-medium|large|heavy|dup-heavy|huge-single-change|disjoint|huge-2g}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF >/dev/null
cmake --build build/release --target quorvane-cli >/dev/null
[ -f "$data/text/huge-single-change/left.txt" ] || python3 "$shared/gen_text.py" --out "$data/text" >/dev/null

# The cases made here live in a data folder of their own: the shared one lists its cases in a manifest.
extra=$data/extra
make_case() { # NAME: writes $extra/text/NAME/{left,right}.txt once
    local dir=$extra/text/$1
    [ -f "$dir/right.txt" ] && return
    mkdir -p "$dir"
    python3 - "$1" "$dir" <<'PY'
import sys
name, out = sys.argv[1], sys.argv[2]
def write(path, lines):
    with open(path, "w") as f:
        for block in lines:
            f.write(block)
def numbered(prefix, count, changed=()):
    step = 100_000
    for start in range(0, count, step):
        yield "".join((f"{prefix} changed line {i}\n" if i in changed else
                       f"{prefix} line {i:09d} of the generated text, with some words after it\n")
                      for i in range(start, min(count, start + step)))
if name == "disjoint":
    write(f"{out}/left.txt", numbered("left", 1_000_000))
    write(f"{out}/right.txt", numbered("right", 1_000_000))
elif name == "huge-2g":
    count = 29_417_585  # lines of 68 bytes: 2.0 GB
    write(f"{out}/left.txt", numbered("text", count))
    write(f"{out}/right.txt", numbered("text", count, {10, count // 2, count - 10}))
PY
}
dirs=()
for c in ${cases//|/ }; do
    case $c in
    disjoint | huge-2g) make_case "$c"; dirs+=("$extra/text/$c") ;;
    *) dirs+=("$data/text/$c") ;;
    esac
done

# The runner splits commands on blanks, so the program is run from a path without any.
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
cp build/release/quorvane-cli "$bin/quorvane-cli"

# Every case must print exactly what GNU diff prints before it is timed.
for d in "${dirs[@]}"; do
    if ! cmp -s <(diff "$d/left.txt" "$d/right.txt") <("$bin/quorvane-cli" diff "$d/left.txt" "$d/right.txt"); then
        echo "textdiff: ${d##*/}: output differs from GNU diff" >&2
        exit 1
    fi
done

for root in "$data" "$extra"; do
    [ -d "$root/text" ] || continue
    QVBENCH=$root QV_TEXT_CMD="$bin/quorvane-cli diff {L} {R}" \
        bash "$shared/baselines.sh" -I -n -r "$rounds" -M "$rounds" -f "^text/($cases) (diff|qv)\$" |
        grep -E '^\| (case|---|text/)'
done
