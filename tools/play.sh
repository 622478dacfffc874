#!/usr/bin/env bash
# Sets up, builds (release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tessel
exec build/release/app/tessel "$@"
