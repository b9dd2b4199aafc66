#!/usr/bin/env bash
# `quorvane-cli sync --type 3 --yes` (mirror left to right) on a 10,000-file tree, beside
# `rsync -a --delete` and `cp -a`, in interleaved rounds (every command once per round, the order
# rotating; the ratio is the median of the per-round ratios):
#   empty  the tree mirrored into an empty folder;
#   10pct  the tree mirrored onto a tree that differs from it in 10 % of its files.
#   bench/sync.sh [ROUNDS]       default: 5 rounds
# QUORVANE_BENCH_CLI=path/to/quorvane-cli runs that build instead of building a Release one.
# QUORVANE_SYNC_TARGET_DIR=FOLDER makes the targets there instead of beside the trees: whether a
# replaced file is flushed before its rename depends on the target's file system and its options.
# The target is made afresh before every timed run (not timed) and the dirty pages written out, so
# each command starts from the same disk state. Before timing, each tool's result is checked: every
# file of the source is in the target with the same bytes and modification time, and no file is in
# the target that is not in the source (folders aside: a mirror copies and deletes files only, so
# empty folders of the source are not made and folders of the target are not deleted).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
shared=${QUORVANE_SHARED_BENCH:-/work/shared/bench}
data=${QVBENCH:-/tmp/qvbench}
build=${QUORVANE_BENCH_BUILD:-build/rel}

[ -d "$data/trees/sync10/left" ] ||
    python3 "$shared/gen_tree.py" --out "$data" --custom sync10 --files 10000 --diff-frac 0.10 >/dev/null
if [ -n "${QUORVANE_BENCH_CLI:-}" ]; then
    cli=$(realpath "$QUORVANE_BENCH_CLI")
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null
    cmake --build "$build" --target quorvane-cli -j 2 >/dev/null
    cli=$PWD/$build/quorvane-cli
fi
# The program's defaults, not this user's settings.
registry= work=
trap 'rm -rf ${registry:+"$registry"} ${work:+"$work"}' EXIT
registry=$(mktemp -d)
export QUORVANE_REGISTRY_DIR=$registry
work=$(mktemp -d "${QUORVANE_SYNC_TARGET_DIR:-$data}/sync.XXXXXX")

python3 - "$rounds" "$cli" "$data/trees/sync10" "$work" <<'PY'
import os, shutil, statistics, subprocess, sys, time

rounds, cli, tree, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
source = os.path.join(tree, "left")
target = os.path.join(work, "target")

tools = {
    "quorvane-cli sync": lambda: [cli, "sync", "--type", "3", "--yes", source, target],
    "rsync -a --delete": lambda: ["rsync", "-a", "--delete", source + "/", target + "/"],
    "cp -a": lambda: ["cp", "-a", source + "/.", target + "/"],
}


def prepare(case):
    if os.path.exists(target):
        subprocess.run(["rm", "-rf", target], check=True)
    if case == "empty":
        os.mkdir(target)
    else:
        subprocess.run(["cp", "-a", os.path.join(tree, "right"), target], check=True)
    os.sync()


def run_once(argv):
    devnull = os.open(os.devnull, os.O_WRONLY)
    fa = [(os.POSIX_SPAWN_DUP2, devnull, 1)]
    t0 = time.perf_counter()
    pid = os.posix_spawn(shutil.which(argv[0]) or argv[0], argv, os.environ, file_actions=fa)
    _, status, ru = os.wait4(pid, 0)
    elapsed = time.perf_counter() - t0
    os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"sync bench: {argv[0]} failed with {os.waitstatus_to_exitcode(status)}")
    return elapsed, ru.ru_utime + ru.ru_stime


def files(root):
    found = {}
    for folder, dirs, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            found[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return found


stealth_paths = {line.rstrip("\n").split("\t")[1] for line in open(os.path.join(tree, "truth.tsv"))
                 if line.startswith("stealth\t")}


def check(tool, case):
    want = files(source)
    got = files(target)
    if tool == "cp -a" and case == "10pct":
        # cp copies and never deletes: the target's own orphans stay.
        got = {path: meta for path, meta in got.items() if path in want}
    if got != want:
        missing = sorted(set(want) - set(got))[:3]
        extra = sorted(set(got) - set(want))[:3]
        changed = sorted(p for p in set(want) & set(got) if want[p] != got[p])[:3]
        sys.exit(f"sync bench: {tool} ({case}): missing {missing}, extra {extra}, size or time differs {changed}")
    diff = subprocess.run(["diff", "-rq", source, target], capture_output=True, text=True).stdout
    def empty_folder(line):
        # "Only in FOLDER: NAME" for a folder that holds no file: a mirror copies files, not folders.
        folder, name = line[len("Only in "):].split(": ", 1)
        path = os.path.join(folder, name)
        return os.path.isdir(path) and not any(names for _, _, names in os.walk(path))

    def stealth(line):
        # Same size and time, other bytes: rsync's quick check and the default size and time
        # methods both take these for equal, so neither tool copies them.
        return case == "10pct" and line.startswith("Files ") and \
            os.path.relpath(line[len("Files "):].split(" and ", 1)[0], source) in stealth_paths

    unexpected = [l for l in diff.splitlines()
                  if not l.startswith("Only in " + target) and not (l.startswith("Only in ") and empty_folder(l))
                  and not stealth(l)]
    if unexpected:
        sys.exit(f"sync bench: {tool} ({case}): contents differ: {unexpected[:3]}")


for case in ("empty", "10pct"):
    for tool, argv in tools.items():
        prepare(case)
        run_once(argv())
        check(tool, case)
    if case == "10pct":
        prepare(case)
        plan = subprocess.run([cli, "sync", "--type", "3", source, target], capture_output=True, text=True)
        counts = {}
        for line in plan.stdout.splitlines():
            counts[line.split("\t")[0]] = counts.get(line.split("\t")[0], 0) + 1
        print(f"10pct plan: {counts}")

print(f"{rounds} rounds, interleaved; wall time (median, min) and CPU time (median); ratio = median of "
      f"per-round ratios to rsync -a --delete")
for case in ("empty", "10pct"):
    times = {tool: [] for tool in tools}
    order = list(tools)
    for r in range(rounds):
        for tool in order[r % len(order):] + order[:r % len(order)]:
            prepare(case)
            times[tool].append(run_once(tools[tool]()))
    base = [t[0] for t in times["rsync -a --delete"]]
    print(f"\n| {case} | wall median | wall min | CPU median | ratio to rsync |")
    print("|--|--:|--:|--:|--:|")
    for tool, runs in times.items():
        wall = [t[0] for t in runs]
        cpu = [t[1] for t in runs]
        ratio = statistics.median(w / b for w, b in zip(wall, base))
        print(f"| {tool} | {statistics.median(wall):.2f} s | {min(wall):.2f} s | {statistics.median(cpu):.2f} s "
              f"| {ratio:.2f} |")
PY
