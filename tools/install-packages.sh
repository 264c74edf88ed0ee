#!/usr/bin/env bash
# The Debian packages that the build, the programs and the tests need: the one
# list, for Debian 12 and the systems made from it. Installs only what is
# missing (dpkg is asked, so a machine that has everything pays next to
# nothing); never upgrades or removes a package. On other systems, install the
# equivalents of this list by hand.
set -euo pipefail

packages=(
  # the build
  cmake g++ make pkg-config
  googletest libgtest-dev libbenchmark-dev
  # the layer's host libraries
  libsdl2-dev libx11-dev libsodium-dev libpng-dev libfreetype-dev fonts-dejavu-core
  libmspack-dev libcairo2-dev libcups2-dev
  # build-time tools: the compressed distribution disk
  mscompress
  # the fuzz targets: clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-dev
  # the tests: printed pages, real windows under an X server, pictures compared
  poppler-utils xvfb xauth xdotool x11-apps x11-utils imagemagick procps
  # the tests: desktop menu entries started as the desktop starts them
  libglib2.0-bin
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-packages: not a Debian system; make sure the equivalents of these are installed: ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-packages: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "install-packages: these packages are missing and this user cannot install them (not root, no sudo)." >&2
  echo "Run as root, then start again:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
# --no-upgrade and --no-remove: the machine's other packages stay as they are.
if ! "${apt[@]}" update || \
   ! "${apt[@]}" install -y --no-install-recommends --no-upgrade --no-remove "${missing[@]}"; then
  echo "install-packages: the packages could not be installed; as root, run:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
