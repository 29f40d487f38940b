#!/usr/bin/env bash
# Installs what is missing, builds the board and starts it full-screen.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh

echo "==> Configuring (build/)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
echo "==> Building the board"
cmake --build build --parallel --target scoreboard
echo "==> Starting the board"
exec ./build/app/scoreboard
