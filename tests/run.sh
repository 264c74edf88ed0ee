#!/usr/bin/env bash
# Builds everything and runs every test: once in the plain build, once in the
# sanitizer build (address, undefined, float-cast-overflow); the real-window
# tests run in the plain build only. Then a clang build of the fuzz targets
# alone runs each over its seeds and fuzzes it for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTAVIK_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize -j"$jobs" --output-on-failure --timeout 300 -LE no-sanitize
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTAVIK_FUZZ=ON -DTAVIK_FUZZ_SECONDS=5 >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz
ctest --test-dir build-fuzz -j"$jobs" --output-on-failure -L fuzz
