#!/usr/bin/env bash
# `quorvane-cli report` of the shared generator's folder trees: the 10,000-path pair (small) and the
# 100,000-path pair (big), each written as one HTML page. Wall time and peak resident memory come from
# /usr/bin/time -v; `quorvane-cli compare` of the same pair runs in the same rounds, so that what the
# page itself costs shows beside the comparison it reports. Growth from small to big should be about
# tenfold in time and in the memory above the program's baseline.
#   bench/report.sh [ROUNDS]      default: 3 rounds; the median of each is printed
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}
build=${QUORVANE_BENCH_BUILD:-build/rel}

[ -d "$data/trees/big/left" ] || python3 "$shared/gen_tree.py" --out "$data" --variants small,big >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target quorvane-cli -- -j2 >/dev/null
cli=$PWD/$build/quorvane-cli
# The program's defaults, not this user's settings.
export QUORVANE_REGISTRY_DIR=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$QUORVANE_REGISTRY_DIR" "$out"' EXIT

# One run under /usr/bin/time -v: "seconds kib".
measure() {
    /usr/bin/time -v "$@" >/dev/null 2>"$out/time.txt" || { [ $? -le 1 ] || { cat "$out/time.txt" >&2; exit 2; }; }
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i] }
                /Maximum resident set size/ { m = $2 } END { printf "%.2f %d\n", s, m }' "$out/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '| tree | files L / R | command | wall s (median of %d) | peak RSS MiB | page MiB | rows |\n' "$rounds"
printf '|--|--|--|--:|--:|--:|--:|\n'
for variant in small big; do
    tree=$data/trees/$variant
    files="$(find "$tree/left" -type f | wc -l) / $(find "$tree/right" -type f | wc -l)"
    for command in report compare; do
        : >"$out/t" ; : >"$out/m"
        for _ in $(seq "$rounds"); do
            if [ "$command" = report ]; then
                read -r t m < <(measure "$cli" report /t:folder "$tree/left" "$tree/right" -o "$out/page.html")
            else
                read -r t m < <(measure "$cli" compare /t:folder "$tree/left" "$tree/right")
            fi
            echo "$t" >>"$out/t"; echo "$m" >>"$out/m"
        done
        page=- rows=-
        if [ "$command" = report ]; then
            page=$(awk -v b="$(stat -c %s "$out/page.html")" 'BEGIN { printf "%.1f", b / 1048576 }')
            rows=$(( $(grep -c '^<tr>' "$out/page.html") - 1 ))
        fi
        printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$variant" "$files" "$command" "$(median <"$out/t")" \
            "$(awk '{ printf "%.1f", $1 / 1024 }' < <(median <"$out/m"))" "$page" "$rows"
    done
done
