#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build/fuzz and runs each one for a
# while, on a corpus seeded with the real data files (data/map, and the art and sounds that the
# main build generates into data/gfx and data/sfx) and with the inputs kept in
# tests/fuzz/seeds/<target>/.
#
#   scripts/fuzz.sh [seconds per target, default 5] [target...]
#
# Every target runs; the script fails when any of them found a fault, after showing its report.
# The input that caused it is written to build/fuzz/artifacts/<target>/, to be kept in
# tests/fuzz/seeds/<target>/ once the reader is mended. New inputs found along the way stay in
# build/fuzz/corpus/<target>/, and each run's log in build/fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true

cxx=$(command -v clang++-14 || command -v clang++)
cc=$(command -v clang-14 || command -v clang)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGF_FUZZ=ON \
  -DGF_WERROR="${GF_WERROR:-OFF}" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" >/dev/null
cmake --build build/fuzz -j "${GF_JOBS:-$(nproc)}"

# The real files each target starts from (shell patterns under data/; small pictures only, so a
# run spends its time on mutations rather than on decoding the large sheets).
seeds_of() {
  case "$1" in
    room_file) ls data/map/*.map ;;
    tile_props) ls data/map/*.tst ;;
    object_file) ls data/map/objects.obj ;;
    pixmap) find data/gfx -name '*.png' -size -17k 2>/dev/null || true ;;
    font) ls data/gfx/gui/*.ttf 2>/dev/null || true ;;
    sound) find data/sfx \( -name '*.wav' -size -64k \) -o -name 'themetune.ogg' 2>/dev/null || true ;;
    attachment_table) find data/gfx/sprites -name '*.att' 2>/dev/null || true ;;
  esac
}

# Copies a seed into the corpus as the target reads it: the attachment table target takes the
# body's frame count (256 for the shipped tables) in its first two bytes.
add_seed() {
  local target=$1 seed=$2 corpus=$3
  case "$target" in
    attachment_table) { printf '\000\001'; cat "$seed"; } >"$corpus/${seed##*/}" ;;
    *) cp -f "$seed" "$corpus/" ;;
  esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in build/fuzz/tests/fuzz/fuzz_*; do targets+=("${binary##*/fuzz_}"); done
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failed=()
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target" artifacts="build/fuzz/artifacts/$target"
  mkdir -p "$corpus" "$artifacts" "tests/fuzz/seeds/$target"
  for seed in $(seeds_of "$target"); do add_seed "$target" "$seed" "$corpus"; done
  # Standard output is closed (-close_fd_mask=1): the readers' console lines would only slow the
  # run; libFuzzer reports on standard error.
  if "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "tests/fuzz/seeds/$target" 2>"build/fuzz/$target.log"; then
    echo "fuzz_$target: $(grep -E '^Done [0-9]+ runs' "build/fuzz/$target.log" | tail -n 1)"
  else
    tail -n 40 "build/fuzz/$target.log"
    echo "fuzz_$target found a fault; the input is in $artifacts/"
    failed+=("$target")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets that found faults: ${failed[*]}"; exit 1; }
