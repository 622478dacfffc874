#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=asan (or debug) picks another build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-ci}"
tools/setup.sh
# Formatting is checked first: it takes a second and names the file to mend.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j "$(nproc)"
