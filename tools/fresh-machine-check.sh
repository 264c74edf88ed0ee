#!/usr/bin/env bash
# Tries the README's two commands as a new user would on a fresh Debian 12
# machine: makes a minimal Debian 12 root with debootstrap (with only what such
# a machine comes with: the compiler, CMake, make, git, GoogleTest, Google
# Benchmark, python3), clones this repository's committed state into it and
# pastes both commands there: the test command, then the main command, ended
# headless after three seconds. Needs root and the Debian mirror; CI does not
# run it.
#
#   bash tools/fresh-machine-check.sh [root directory]
#
# The root is kept afterwards for a look (default: a new directory under /tmp);
# DEBIAN_MIRROR chooses the mirror.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine-check: run it as root (debootstrap and chroot need it)" >&2; exit 1; }
root=${1:-$(mktemp -d /tmp/tavik-fresh.XXXXXX)}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

# The two commands, as the README gives them.
test_command=$(grep -m1 '^    bash tools/install-packages.sh && bash tests/run.sh' "$repo/README.md" | sed 's/^    //')
main_command=$(grep -m1 '^    bash tools/install-packages.sh && cmake' "$repo/README.md" | sed 's/^    //')
[ -n "$test_command" ] && [ -n "$main_command" ] || { echo "fresh-machine-check: the README's commands were not found" >&2; exit 1; }

command -v debootstrap >/dev/null || { apt-get update && apt-get install -y --no-install-recommends debootstrap; }
if [ ! -x "$root/usr/bin/g++" ]; then
  debootstrap --variant=minbase \
    --include=g++,cmake,make,git,ca-certificates,googletest,libgtest-dev,libbenchmark-dev,python3 \
    bookworm "$root" "$mirror"
fi

cleanup() {
  for m in dev/pts dev sys proc; do umount "$root/$m" 2>/dev/null || true; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

rm -rf "$root/home/user/tavik"
mkdir -p "$root/home/user"
git clone --quiet "$repo" "$root/home/user/tavik"

in_root() { chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }

echo "== test command: $test_command"
in_root bash -c "cd /home/user/tavik && $test_command"
echo "== main command: $main_command (ended headless after three seconds)"
in_root env TAVIK_BACKEND=headless TAVIK_RUN_SECONDS=3 bash -c "cd /home/user/tavik && $main_command"
echo "== both commands succeeded"
