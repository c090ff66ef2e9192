#!/usr/bin/env bash
# play.sh -- sets up what is missing, builds the game folder build/game and starts the game
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/game/bubenwunsch
