#!/usr/bin/env bash
# Runs every test of the test build once, recording each test's processor time, and rewrites
# tests/test_costs.tsv, from which CTest packs the tests into processes. Run it after adding slow tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset test
out=$(mktemp)
trap 'rm -f "$out"' EXIT
ZEL_TEST_COSTS="$out" ctest --preset test -j "$(nproc)" --timeout 3600 "$@" || true
# The newest figure of each test, in a stable order.
{
  cat tests/test_costs.tsv 2>/dev/null || true
  cat "$out"
} | awk -F'\t' 'NF == 3 { cost[$1 "\t" $2] = $3 } END { for (k in cost) print k "\t" cost[k] }' \
  | LC_ALL=C sort > tests/test_costs.tsv.new
mv tests/test_costs.tsv.new tests/test_costs.tsv
echo "tests/test_costs.tsv: $(wc -l < tests/test_costs.tsv) tests"
