#!/usr/bin/env bash
# test.sh -- sets up what is missing, then builds and runs every test: once plain (with the real
# window under a virtual X server), once under AddressSanitizer and UndefinedBehaviorSanitizer;
# and the generators must still make data/ byte for byte
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --generators
jobs=$(nproc)

echo "== plain build"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default -j "$jobs"

echo "== sanitizer build"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs"

echo "== generated pictures and sounds match the committed files"
cmake -S tools -B build-tools -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-tools
ctest --test-dir build-tools --output-on-failure

echo "== install: menu entry and metainfo, a per-user install into a scratch HOME, the portable tarball"
bash scripts/check-install.sh build
