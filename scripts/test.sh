#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test
