#!/usr/bin/env bash
# Installs what is needed, builds the game in Release, lays out the data folder and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGF_TESTS=OFF -DGF_BENCH=OFF -DGF_WERROR=OFF
cmake --build build/release
cd data
exec ../build/release/game/gloamfell
