#!/usr/bin/env bash
# Opening a text comparison through the document (`quorvane-cli compare --rows`, which loads both
# sides, compares, aligns with ghost rows and lists every row) beside the engine alone on the same
# pair (`quorvane-cli diff`), in interleaved rounds (the order rotates; the ratio is the median of the
# per-round ratios). Wall time and peak resident memory of the child are given.
#   bench/textcompare.sh [ROUNDS] [LINES]      default: 5 rounds, 1000000 lines
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
lines=${2:-1000000}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}/textcompare
build=${QUORVANE_BENCH_BUILD:-build/rel}
name=lines$lines

[ -f "$data/$name/right.txt" ] ||
    python3 "$shared/gen_text.py" --out "$data" --custom "$name" --lines "$lines" --edit-rate 0.01 >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null
cmake --build "$build" --target quorvane-cli >/dev/null
cli=$PWD/$build/quorvane-cli
# The program's defaults, not this user's settings.
export QUORVANE_REGISTRY_DIR=$(mktemp -d)
trap 'rm -rf "$QUORVANE_REGISTRY_DIR"' EXIT

python3 - "$rounds" "$cli" "$data/$name" <<'PY'
import os, statistics, sys, time

rounds, cli, pair = int(sys.argv[1]), sys.argv[2], sys.argv[3]
left, right = pair + "/left.txt", pair + "/right.txt"
commands = {
    "quorvane-cli diff (engine, ref)": [cli, "diff", left, right],
    "quorvane-cli compare --rows": [cli, "compare", "--rows", left, right],
}


def run_once(argv):
    fa = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    t0 = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=fa)
    _, status, ru = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit("failed: " + " ".join(argv))
    return time.perf_counter() - t0, ru.ru_maxrss / 1024


names = list(commands)
times = {n: [] for n in names}
memory = {n: 0.0 for n in names}
for r in range(rounds):
    for n in names[r % 2:] + names[:r % 2]:
        wall, rss = run_once(commands[n])
        times[n].append(wall)
        memory[n] = max(memory[n], rss)
ref = names[0]
size = (os.path.getsize(left) + os.path.getsize(right)) / 2**20
print(f"pair: {pair} ({size:.1f} MiB both files), {rounds} rounds, load {os.getloadavg()[0]:.1f}")
print("| command | median wall | ratio (median of rounds) | peak RSS | RSS / both files |")
print("|---|--:|--:|--:|--:|")
for n in names:
    ratio = statistics.median(t / b for t, b in zip(times[n], times[ref]))
    print(f"| {n} | {statistics.median(times[n]) * 1000:.0f} ms | {ratio:.2f} | {memory[n]:.1f} MiB | {memory[n] / size:.2f} |")
PY
