#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=asan (or debug) picks another build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-ci}"
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j "$(nproc)"
