#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test under a virtual X server with Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGF_SANITIZE=ON -DGF_WERROR=ON
cmake --build build/test
# Every reader of outside data gets a short libFuzzer run (clang, in build/fuzz), after the main
# build so that the generated art and sounds are there to seed it.
GF_WERROR=ON bash scripts/fuzz.sh "${GF_FUZZ_SECONDS:-5}"
# llvmpipe rasterises on the calling thread: the tests already run in parallel, and fewer threads
# keep the leak checker's stop-the-world pass short.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# A virtual X server is always there, so a rendering test that finds no display fails (CI=true)
# instead of skipping.
xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" \
  env CI=true ctest --test-dir build/test --output-on-failure -j "$(nproc)"
