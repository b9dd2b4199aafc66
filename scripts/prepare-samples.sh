#!/usr/bin/env bash
# Gives the sample folders their file times. Git does not keep times, so a fresh checkout would
# make every file differ by time; here every file gets one fixed time and the one file whose
# difference is its time gets a later one on the right. Git keeps no read-only bit either: the file
# whose difference is its attributes is made read-only on the right.
set -euo pipefail
cd "$(dirname "$0")/../samples"
find left right -exec touch -h -d '2026-01-15 10:00:00' {} +
touch -d '2026-02-01 09:30:00' right/newer-on-right.txt
chmod a-w right/write-protected.ini
