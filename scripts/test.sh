#!/usr/bin/env bash
# Installs what is needed, checks the sources' format, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs every test under a virtual X server with
# Mesa's software OpenGL, each in a process of its own and then each test program whole in a random
# order; then builds the tests that start threads with ThreadSanitizer and runs them again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The sources' format first: it takes seconds, the builds below take many minutes.
bash scripts/check_format.sh
# Both test builds check the neighbour grid's rule in every search, which a Release build leaves out.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGF_SANITIZE=ON -DGF_WERROR=ON \
  -DGF_CHECK_NEIGHBOURS=ON
cmake --build build/test
# Every reader of outside data gets a short libFuzzer run (clang, in build/fuzz), after the main
# build so that the generated art and sounds are there to seed it.
GF_WERROR=ON bash scripts/fuzz.sh "${GF_FUZZ_SECONDS:-5}"
# The test programs set what they need from the environment themselves (the silent audio driver,
# Mesa's software OpenGL drawing on the calling thread: tests/support/test_environment.cpp; the
# sanitizers' settings and leak suppressions: tests/support/sanitizer_defaults.cpp), so a plain
# ctest runs them as this script does.
# A virtual X server is always there, so a rendering test that finds no display fails (CI=true)
# instead of skipping. It keeps running as it is when its last client leaves (-noreset) instead of
# starting over between two test programs.
xvfb_args="-screen 0 1280x1024x24 +extension GLX -noreset"
xvfb-run -a -s "$xvfb_args" \
  env CI=true ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# ctest gives each test a process of its own. Each test program then runs once more whole, its
# tests in a random order (the seed is printed), several programs at once: a test that leaves state
# behind fails a test after it there.
xvfb-run -a -s "$xvfb_args" \
  env CI=true bash scripts/run_shuffled.sh build/test

# The tests that start threads (labelled "threads") run once more under ThreadSanitizer, in a build
# of their own that holds only their test programs. GCC's flow warnings shift under the thread
# instrumentation, so this build reports warnings without failing on them: the build above is the
# one held to warnings as errors.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGF_TSAN=ON -DGF_BENCH=OFF \
  -DGF_WERROR=OFF -DGF_CHECK_NEIGHBOURS=ON
cmake --build build/tsan --target gf_threaded_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
xvfb-run -a -s "$xvfb_args" \
  env CI=true ctest --test-dir build/tsan --output-on-failure -j "$(nproc)" -L threads --no-tests=error
