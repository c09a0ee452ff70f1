#!/usr/bin/env bash
# Installs what is missing, builds the sanitized test build and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset test >/dev/null
# A header that newly declares Q_OBJECT can slip past AUTOMOC in an existing build folder; dropping the
# stamps makes it look at every header again (cheap: unchanged output is not recompiled).
rm -f build/test/src/*/zel_*_autogen/timestamp
cmake --build --preset test
ctest --preset test -j "$(nproc)"
