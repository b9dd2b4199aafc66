#!/usr/bin/env bash
# `quorvane-cli compare` on the shared generator's tree pairs, side by side in one run with
#   - `diff -rq LEFT RIGHT` for the binary-contents method (/t:folder /m:binary), and
#   - `rsync -rn --itemize-changes LEFT/ RIGHT/` for the size and time methods (the defaults),
# in interleaved rounds (every command once per round, rotating the order; the ratio is the median
# of the per-round ratios). Wall time and the child's CPU time (user + system) are both given.
#   bench/clicompare.sh [ROUNDS] [VARIANTS]      default: 7 rounds; small|big
# VARIANTS are names of the generator's trees under $QVBENCH/trees, or LEFT:RIGHT folder pairs (only
# the /m:binary listing is checked then, there being no truth.tsv). With
# QUORVANE_BENCH_BASE=path/to/another/quorvane-cli that build runs in the same rounds too (A/B).
# Before timing the listing is checked: with /m:binary the differing and one-sided paths must be
# exactly those diff -rq prints; with size and time, those of the generator's truth.tsv.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
variants=${2:-small|big}
shared=${QUORVANE_SHARED_BENCH:-../shared/bench}
data=${QVBENCH:-/tmp/qvbench}
build=${QUORVANE_BENCH_BUILD:-build/rel}

[ -d "$data/trees/big/left" ] || python3 "$shared/gen_tree.py" --out "$data" --variants small,big >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON >/dev/null
cmake --build "$build" --target quorvane-cli >/dev/null
cli=$PWD/$build/quorvane-cli
# The program's defaults, not this user's settings.
export QUORVANE_REGISTRY_DIR=$(mktemp -d)
trap 'rm -rf "$QUORVANE_REGISTRY_DIR"' EXIT

python3 - "$rounds" "$cli" "$data" "$variants" "${QUORVANE_BENCH_BASE:-}" <<'PY'
import os, shutil, statistics, subprocess, sys, time

rounds, cli, data, variants, base = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4].split("|"), sys.argv[5]


def run_once(argv, cwd):
    fa = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0), (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    here = os.getcwd()
    os.chdir(cwd)
    try:
        t0 = time.perf_counter()
        pid = os.posix_spawn(shutil.which(argv[0]) or argv[0], argv, os.environ, file_actions=fa)
        _, status, ru = os.wait4(pid, 0)
        return time.perf_counter() - t0, ru.ru_utime + ru.ru_stime
    finally:
        os.chdir(here)


def listed(tree, switches, program=None):
    out = subprocess.run([program or cli, "compare"] + switches + ["left", "right"], cwd=tree,
                         capture_output=True, text=True).stdout.splitlines()[2:]
    return {line.split("\t")[1].rstrip("/") for line in out}


def check(tree):
    diff = subprocess.run(["diff", "-rq", "left", "right"], cwd=tree, capture_output=True, text=True).stdout
    want = set()
    for line in diff.splitlines():
        if line.startswith("Files "):
            want.add(line.split(" and ", 1)[0][len("Files left/"):])
        elif line.startswith("Only in "):
            folder, name = line[len("Only in "):].split(": ", 1)
            folder = folder.split("/", 1)[1] + "/" if "/" in folder else ""
            want.add(folder + name)
    got = listed(tree, ["/t:folder", "/m:binary"])
    if base and listed(tree, ["/t:folder", "/m:binary"], base) != got:
        sys.exit(f"clicompare: {tree}: the two builds list different paths with /m:binary")
    if got != want:
        sys.exit(f"clicompare: {tree}: /m:binary lists {len(got)} paths, diff -rq {len(want)} "
                 f"(missing {sorted(want - got)[:5]}, extra {sorted(got - want)[:5]})")
    if not os.path.exists(f"{tree}/truth.tsv"):
        return len(got)
    truth = {}
    for line in open(f"{tree}/truth.tsv"):
        if not line.startswith("#"):
            cat, path = line.rstrip("\n").split("\t")
            truth.setdefault(cat, set()).add(path.rstrip("/"))
    want = (truth["content"] | truth["size"] | truth["time"] | truth["left"] | truth["right"]
            | truth.get("left-dir-root", set()) | truth.get("right-dir-root", set()))
    got = listed(tree, [])
    if got != want:
        sys.exit(f"clicompare: {tree}: size+time lists {len(got)} paths, truth.tsv {len(want)} "
                 f"(missing {sorted(want - got)[:5]}, extra {sorted(got - want)[:5]})")
    return len(got)


print("| tree | command | runs | median wall | x ref (wall) | median CPU | x ref (CPU) |")
print("|---|---|--:|--:|--:|--:|--:|")
import atexit, tempfile
for variant in variants:
    if ":" in variant:
        # Two folders given: compared as "left" and "right" of a folder of links to them.
        left, right = variant.split(":", 1)
        tree = tempfile.mkdtemp(prefix="clicompare-")
        atexit.register(shutil.rmtree, tree)  # the two links, not what they point to
        os.symlink(os.path.abspath(left), f"{tree}/left")
        os.symlink(os.path.abspath(right), f"{tree}/right")
        variant = os.path.basename(os.path.normpath(left)) + ":" + os.path.basename(os.path.normpath(right))
    else:
        tree = f"{data}/trees/{variant}"
    check(tree)
    pairs = [
        ("diff -rq L R (ref)", ["diff", "-rq", "left", "right"], "qv compare /t:folder /m:binary",
         [cli, "compare", "/t:folder", "/m:binary", "left", "right"]),
        ("rsync -rn --itemize-changes L/ R/ (ref)", ["rsync", "-rn", "--itemize-changes", "left/", "right/"],
         "qv compare (size, time)", [cli, "compare", "left", "right"]),
    ]
    for ref_name, ref, our_name, our in pairs:
        commands = [(ref_name, ref), (our_name, our)]
        if base:
            commands.append((our_name + " (base build)", [base] + our[1:]))
        for _, argv in commands:
            run_once(argv, tree)  # warm-up
        times = {name: [] for name, _ in commands}
        for r in range(rounds):
            # Every command once per round, starting at another one each round.
            for j in range(len(commands)):
                name, argv = commands[(r + j) % len(commands)]
                times[name].append(run_once(argv, tree))
        rows = [(ref_name, None, None)]
        for name, _ in commands[1:]:
            rows.append((name, [o[0] / f[0] for o, f in zip(times[name], times[ref_name])],
                         [o[1] / f[1] for o, f in zip(times[name], times[ref_name])]))
        for name, ratio_w, ratio_c in rows:
            wall = statistics.median(t[0] for t in times[name]) * 1000
            cpu = statistics.median(t[1] for t in times[name]) * 1000
            rw = f"**{statistics.median(ratio_w):.2f}**" if ratio_w else "1.00"
            rc = f"{statistics.median(ratio_c):.2f}" if ratio_c else "1.00"
            print(f"| {variant} | {name} | {rounds} | {wall:.1f} ms | {rw} | {cpu:.1f} ms | {rc} |")
PY
