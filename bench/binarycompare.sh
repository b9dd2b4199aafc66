#!/usr/bin/env bash
# `quorvane-cli compare /t:binary` on the shared generator's binary pair (2 x 512 MiB, identical
# but for three bytes near the end), side by side in one run with `cat L R > /dev/null` (the read
# limit, the reference) and `cmp L R`, in interleaved rounds (every command once per round,
# rotating the order; the ratio is the median of the per-round ratios). Wall time, the child's CPU
# time and its peak memory are given.
#   bench/binarycompare.sh [ROUNDS]      default: 7 rounds
# Before timing, the ranges are checked against the differing positions of `cmp -l`.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}
build=${QUORVANE_BENCH_BUILD:-build/rel}

[ -f "$data/bin/right.bin" ] || python3 "$shared/gen_tree.py" --out "$data" --variants bin >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null
cmake --build "$build" --target quorvane-cli >/dev/null
cli=$PWD/$build/quorvane-cli
# The program's defaults, not this user's settings.
export QUORVANE_REGISTRY_DIR=$(mktemp -d)
trap 'rm -rf "$QUORVANE_REGISTRY_DIR"' EXIT

python3 - "$rounds" "$cli" "$data/bin/left.bin" "$data/bin/right.bin" <<'PY'
import json, os, shutil, statistics, subprocess, sys, time

rounds, cli, left, right = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]

# cmp -l's differing positions (from 1) joined into maximal runs must be our ranges.
runs = []
for line in subprocess.run(["cmp", "-l", left, right], capture_output=True, text=True).stdout.split("\n"):
    if not line.strip():
        continue
    pos = int(line.split()[0]) - 1
    if runs and runs[-1][0] + runs[-1][1] == pos:
        runs[-1][1] += 1
    else:
        runs.append([pos, 1])
ours = subprocess.run([cli, "compare", "--json", "/t:binary", left, right], capture_output=True, text=True)
got = [[o["offset"], o["length"]] for o in map(json.loads, ours.stdout.splitlines()[1:])]
if ours.returncode != 1 or got != runs:
    sys.exit(f"binarycompare: ranges {got} (exit {ours.returncode}) differ from cmp -l's runs {runs}")


def run_once(argv, out=os.devnull):
    fa = [(os.POSIX_SPAWN_OPEN, 1, out, os.O_WRONLY, 0), (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    t0 = time.perf_counter()
    pid = os.posix_spawn(shutil.which(argv[0]) or argv[0], argv, os.environ, file_actions=fa)
    _, status, ru = os.wait4(pid, 0)
    return time.perf_counter() - t0, ru.ru_utime + ru.ru_stime


def peak_kib(argv):
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(r.stderr.strip().splitlines()[-1])


commands = [
    ("cat L R > /dev/null (ref)", ["cat", left, right]),
    ("cmp L R", ["cmp", left, right]),
    ("qv compare /t:binary L R", [cli, "compare", "/t:binary", left, right]),
]
for _, argv in commands:  # warm the page cache
    run_once(argv)
times = {name: [] for name, _ in commands}
cpus = {name: [] for name, _ in commands}
for r in range(rounds):
    for k in range(len(commands)):
        name, argv = commands[(r + k) % len(commands)]
        wall, cpu = run_once(argv)
        times[name].append(wall)
        cpus[name].append(cpu)
ref = commands[0][0]
size = os.path.getsize(left) + os.path.getsize(right)
print(f"2 x {os.path.getsize(left) / 2**20:.0f} MiB, ranges {got}; {rounds} interleaved rounds\n")
print("| command | median wall | x cat (wall, per-round median) | median CPU | peak RSS |")
print("|---|--:|--:|--:|--:|")
for name, argv in commands:
    ratio = statistics.median(t / c for t, c in zip(times[name], times[ref]))
    print(f"| {name} | {statistics.median(times[name]) * 1000:.1f} ms | **{ratio:.2f}** | "
          f"{statistics.median(cpus[name]) * 1000:.1f} ms | {peak_kib(argv) / 1024:.1f} MiB |")
PY
