#!/usr/bin/env bash
# Start-up figures of a build (default build/rel, Release): runs the start-up timer several times
# under a virtual X server with Mesa's software OpenGL and prints each run and the medians.
# usage: scripts/startup_time.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
runs=${2:-7}
timer="$build/bench/startup_timer"
[ -x "$timer" ] || { echo "no $timer: build the target startup_timer first" >&2; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
results=$(for _ in $(seq "$runs"); do
  xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$timer" 2>&1 >/dev/null | grep ' ms$'
done)
echo "$results"
for what in "launch to the boot menu" "Enter at the boot menu" \
  "main-thread processor time, launch" "main-thread processor time, Enter"; do
  echo "$results" | grep "^$what" | sed 's/.*: \([0-9.]*\) ms$/\1/' | sort -n |
    awk -v what="$what" '{v[NR]=$1} END {printf "median, %s: %.1f ms over %d runs\n", what, v[int((NR+1)/2)], NR}'
done
