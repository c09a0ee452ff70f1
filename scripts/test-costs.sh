#!/usr/bin/env bash
# Runs every test of the test build once, recording each test's processor time, its child processes'
# included, and rewrites tests/test_costs.tsv, from which CTest packs the tests into processes. Run it
# after adding slow tests. The table holds the tests the executables have now: a test that ran gets its
# new figure, one that did not run this time (CTest arguments that pick some, a shard that crashed)
# keeps its old figure, and the rows of tests that no longer exist go.
#
#   bash scripts/test-costs.sh [CTEST ARGUMENTS]     e.g. -R '^core/' to measure one library's tests
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset test
bin=build/test/tests
out=$(mktemp)
existing=$(mktemp)
trap 'rm -f "$out" "$existing"' EXIT
ZEL_TEST_COSTS="$out" ctest --preset test -j "$(nproc)" --timeout 3600 "$@" || true

# "executable<TAB>Suite.Name" of every test each executable holds now.
for exe in "$bin"/zel_*_tests; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  if ! list=$(QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$exe" --gtest_list_tests); then
    echo "$name: its tests could not be listed; its rows are left out" >&2
    continue
  fi
  # A suite line ends with a dot; its tests follow indented; "  # GetParam() = ..." comments go.
  awk -v exe="$name" '/^[^ ]/ {suite = $1; next} /^  [^ ]/ {print exe "\t" suite $1}' <<<"$list"
done >"$existing"

# The newest figure of each existing test, in a stable order.
{
  cat tests/test_costs.tsv 2>/dev/null || true
  cat "$out"
} | awk -F'\t' -v existing="$existing" '
    BEGIN { while ((getline line < existing) > 0) known[line] = 1 }
    NF == 3 { key = $1 "\t" $2; if (key in known) cost[key] = $3; else if (!(key in gone)) { gone[key] = 1; left++ } }
    END {
      for (k in cost) print k "\t" cost[k]
      printf "%d rows of tests that no longer exist left out\n", left > "/dev/stderr"
    }' | LC_ALL=C sort >tests/test_costs.tsv.new
measured=$(cut -f1,2 "$out" | LC_ALL=C sort -u | wc -l)
mv tests/test_costs.tsv.new tests/test_costs.tsv
echo "tests/test_costs.tsv: $(wc -l <tests/test_costs.tsv) tests ($measured measured in this run, of $(wc -l <"$existing") that exist)"
