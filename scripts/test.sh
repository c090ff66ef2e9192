#!/usr/bin/env bash
# test.sh -- sets up what is missing, then builds and runs every test: once plain (with the real
# window under a virtual X server), once under AddressSanitizer and UndefinedBehaviorSanitizer, and those that
# cross threads under ThreadSanitizer;
# and the generators must still make data/ byte for byte; the install, the tarball and the Debian package
# are checked; the web build is made and played in headless Chromium; and each fuzz target runs a minute
# on its seeds. None of them may leave anything in the temporary folder or the home.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --generators
jobs=$(nproc)

# Every stage runs as on a machine that never ran the tests, in a temporary folder and a home of its own that
# must be empty again when it ends (scripts/leaving_no_trace.sh).
leaving_no_trace() { bash scripts/leaving_no_trace.sh "$@"; }

echo "== plain build"
cmake --preset default >/dev/null
cmake --build --preset default
leaving_no_trace ctest --preset default -j "$jobs"

echo "== sanitizer build"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
leaving_no_trace ctest --preset sanitize -j "$jobs"

echo "== thread sanitizer: the tests whose work crosses threads (pictures read at start-up, speech)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan
leaving_no_trace ctest --preset tsan -j "$jobs"

echo "== generated pictures and sounds match the committed files"
cmake -S tools -B build-tools -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-tools
leaving_no_trace ctest --test-dir build-tools --output-on-failure

echo "== install: menu entry and metainfo, a per-user install into a scratch HOME, the portable tarball"
leaving_no_trace bash scripts/check-install.sh build

echo "== Debian package: lintian, then unpacked and played by an ordinary user with the files in their home"
leaving_no_trace bash scripts/check-deb.sh build

echo "== browser: the web build, played in headless Chromium against the desktop's own pages; its storage in hard cases"
bash scripts/web.sh --build-only
leaving_no_trace /usr/bin/python3 tests/web/browser_play.py build-web/site build/tests/web_reference_pages "$PWD"
leaving_no_trace /usr/bin/python3 tests/web/browser_storage.py build-web/site

echo "== fuzz targets, 60 s each, on a copy of their seed corpus"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
fuzz_work=$(mktemp -d)
trap 'rm -rf "$fuzz_work"' EXIT
mkdir -p build-fuzz/crashes
for target in settings bitmap plain_bitmap name_entry; do
    mkdir "$fuzz_work/$target"
    cp tests/fuzz/corpus/"$target"/* "$fuzz_work/$target/"
    if ! build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time=60 -max_len=8192 -timeout=10 -print_final_stats=1 \
            -artifact_prefix=build-fuzz/crashes/"$target"- "$fuzz_work/$target" >"$fuzz_work/$target.log" 2>&1; then
        cat "$fuzz_work/$target.log"
        echo "fuzz_$target failed; the input is in build-fuzz/crashes/"
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$fuzz_work/$target.log" | sed "s/^/fuzz_$target: /"
done
