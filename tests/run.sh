#!/usr/bin/env bash
# Builds everything and runs every test: once in the plain build, once in the
# sanitizer build (address, undefined, float-cast-overflow); the real-window
# tests run in the plain build only.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVIK_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize -j"$jobs" --output-on-failure --timeout 300 -LE no-sanitize
