#!/usr/bin/env bash
# `quorvane-cli find` beside `grep -rn` (plain text) and `grep -rnE` (with -r) on the shared
# generator's 100,000-file tree, in interleaved rounds (every command once per round, rotating the
# order; the ratio is the median of the per-round ratios). Wall time and the child's CPU time.
#   bench/find.sh [ROUNDS] [FOLDER]     default: 7 rounds; $QVBENCH/trees/big/left
# Before timing, each pair's listings are checked to hold the same lines.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}
folder=${2:-$data/trees/big/left}
build=${QUORVANE_BENCH_BUILD:-build/rel}

[ -d "$folder" ] || python3 "$shared/gen_tree.py" --out "$data" --variants big >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target quorvane-cli >/dev/null
cli=$PWD/$build/quorvane-cli
# The same locale for both tools: it decides which lines grep takes for text.
export LC_ALL=${LC_ALL:-C.UTF-8}

python3 - "$rounds" "$cli" "$folder" <<'PY'
import os, shutil, statistics, subprocess, sys, time

rounds, cli, folder = int(sys.argv[1]), sys.argv[2], sys.argv[3]
files = sum(len(names) for _, _, names in os.walk(folder))


def run_once(argv):
    fa = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0), (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    t0 = time.perf_counter()
    pid = os.posix_spawn(shutil.which(argv[0]) or argv[0], argv, os.environ, file_actions=fa)
    _, status, ru = os.wait4(pid, 0)
    return time.perf_counter() - t0, ru.ru_utime + ru.ru_stime


def lines(argv):
    out = subprocess.run(argv, capture_output=True).stdout
    return sorted(out.split(b"\n"))


cases = [
    # a word of the generated sources, found in many lines; a rare one; an expression.
    ("plain, frequent", ["grep", "-rn", "m_strPath", folder], [cli, "find", "m_strPath", folder]),
    ("plain, rare", ["grep", "-rn", "x043e5f63", folder], [cli, "find", "x043e5f63", folder]),
    ("-E / -r", ["grep", "-rnE", "n[A-Z][a-z]+ (x|error)", folder], [cli, "find", "-r", "n[A-Z][a-z]+ (x|error)", folder]),
]
print(f"Tree: {folder} ({files:,} files)\n")
print("| search | command | runs | median wall | x grep (wall) | median CPU | x grep (CPU) | lines |")
print("|---|---|--:|--:|--:|--:|--:|--:|")
for name, ref, ours in cases:
    want, got = lines(ref), lines(ours)
    if want != got:
        sys.exit(f"find: {name}: quorvane-cli lists {len(got)} lines, grep {len(want)}")
    commands = [("grep " + " ".join(ref[1:-1]), ref), ("quorvane-cli " + " ".join(ours[1:-1]), ours)]
    for _, argv in commands:
        run_once(argv)  # warm-up: both read from the page cache
    times = {label: [] for label, _ in commands}
    for r in range(rounds):
        for j in range(len(commands)):
            label, argv = commands[(r + j) % len(commands)]
            times[label].append(run_once(argv))
    ref_label = commands[0][0]
    for label, _ in commands:
        wall = statistics.median(t[0] for t in times[label]) * 1000
        cpu = statistics.median(t[1] for t in times[label]) * 1000
        rw = statistics.median(o[0] / f[0] for o, f in zip(times[label], times[ref_label]))
        rc = statistics.median(o[1] / f[1] for o, f in zip(times[label], times[ref_label]))
        print(f"| {name} | `{label}` | {rounds} | {wall:.0f} ms | **{rw:.2f}** | {cpu:.0f} ms | {rc:.2f} | {len(want) - 1:,} |")
PY
