#!/usr/bin/env bash
# setup.sh -- installs the Debian packages that building, playing and testing need; only the missing ones.
# With --generators also what the art and sound generators need, to prove data/ is what they make.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libgtest-dev libbenchmark-dev
          libx11-dev xvfb xauth xdotool imagemagick dbus procps desktop-file-utils appstream clang libclang-rt-14-dev
          dpkg-dev file lintian man-db
          speech-dispatcher libspeechd2
          emscripten chromium chromium-driver python3-selenium)
if [ "${1:-}" = --generators ]; then
    packages+=(libcairo2-dev libfreetype-dev zlib1g-dev console-setup-linux fonts-urw-base35)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
