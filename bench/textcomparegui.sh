#!/usr/bin/env bash
# Opening a 1,000,000-line text comparison in the program's window (offscreen) until both views have
# painted their first rows, with the memory it takes and the time to paint a page of both views
# while scrolling through it, beside `quorvane-cli diff` on the same pair (the line comparison's
# own cost). Each command runs ROUNDS times, alternating; times and peak memory from /usr/bin/time.
#   bench/textcomparegui.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}/textgui
build=${QUORVANE_BENCH_BUILD:-build/rel}
left=$data/gui1m/left.txt
right=$data/gui1m/right.txt

if [ ! -f "$left" ]; then
    python3 "$shared/gen_text.py" --out "$data" --custom gui1m --lines 1000000 --avg-len 59 >/dev/null
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_textcompare_gui quorvane-cli >/dev/null
gui=$PWD/$build/bench/bench_textcompare_gui
cli=$PWD/$build/quorvane-cli
cat "$left" "$right" >/dev/null # into the page cache
echo "pair: $(wc -l <"$left") and $(wc -l <"$right") lines, $(stat -c %s "$left") and $(stat -c %s "$right") bytes"

for round in $(seq "$rounds"); do
    /usr/bin/time -f "diff: %e s, peak RSS %M KiB" "$cli" diff "$left" "$right" >/dev/null || true
    QT_QPA_PLATFORM=offscreen /usr/bin/time -f "window: %e s in all (with exit), peak RSS %M KiB" "$gui" "$left" "$right"
done
