#!/usr/bin/env bash
# Instruction counts of the benchmark cases, the figure of record for the speed goals: each case
# runs once under callgrind (only its measured work is counted, not the setting up of its data),
# and the ratio project/raw is printed per case with its goal, the time ratio of a normal run
# beside it, and the machine's load. Installs valgrind when it is missing.
#
#   bench/instructions.sh [BENCH_DIR]     (default: build/release/bench of this tree)
#   ZEL_BENCH_GROUPS="core screens"       the groups to run (default: both)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bench}
groups=" ${ZEL_BENCH_GROUPS:-core screens} "
want() { [[ "$groups" == *" $1 "* ]]; }
needed=()
want core && needed+=(bench_dataset bench_rollups bench_declaration_export)
want screens && needed+=(bench_balance_income_screens)
for b in "${needed[@]}"; do
  [ -x "$bin/$b" ] || { echo "$bin/$b missing: cmake --preset release && cmake --build --preset release" >&2; exit 1; }
done

if ! command -v valgrind >/dev/null 2>&1; then
  echo "Installing: valgrind"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends valgrind
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export QT_HASH_SEED=0  # the same hashing in every run: the same counts

# Instructions of one iteration of a case: the program's own region markers when it was built with
# callgrind's header, else the collection toggled on the measuring function.
instructions() {  # program case
  local prog=$1 name=$2 out="$work/cg.out" json="$work/cg.json" opts
  if grep -aq zel-callgrind-regions "$bin/$prog"; then
    opts=(--instr-atstart=no --collect-atstart=no)
  else
    opts=("--toggle-collect=Measure*")
  fi
  valgrind --tool=callgrind "${opts[@]}" --callgrind-out-file="$out" "$bin/$prog" \
    --benchmark_filter="^${name}(/iterations:[0-9]+)?\$" --benchmark_min_time=0 --benchmark_out="$json" --benchmark_out_format=json \
    >/dev/null 2>"$work/cg.err" ||
    { cat "$work/cg.err" >&2; return 1; }
  local total iters
  total=$(awk '/^totals:/ {print $2; exit}' "$out")
  iters=$(awk -F'[:,]' '/"iterations"/ {gsub(/ /, "", $2); print $2; exit}' "$json")
  [ -n "$total" ] && [ "${iters:-0}" -gt 0 ] || { echo "$prog $name: no count" >&2; return 1; }
  echo $((total / iters))
}

# Median real times (ms) of a normal run of every case of a program, as "case time" lines.
medians() {  # program
  "$bin/$1" --benchmark_repetitions=3 --benchmark_out="$work/times.json" --benchmark_out_format=json >/dev/null 2>&1
  awk '/"name":/ {name=$2; gsub(/[",]/, "", name)} /"aggregate_name": "median"/ {med=1}
         /"real_time":/ && med {t=$2; gsub(/,/, "", t); sub(/_median$/, "", name); sub(/\/iterations:[0-9]+/, "", name); printf "%s %.2f\n", name, t; med=0}' "$work/times.json"
}

echo "load: $(uptime)"
declare -A ms
for b in "${needed[@]}"; do
  while read -r n t; do ms[$n]=$t; done < <(medians "$b")
done
# The time unit of the dataset cases is milliseconds too (set in the programs).

printf '\n%-22s %15s %15s %7s %6s   %10s %10s %7s\n' case project raw ratio goal "project ms" "raw ms" "t-ratio"
declare -A ir
row() {  # label program project-case raw-case goal
  local p r
  p=$(instructions "$2" "$3"); r=$(instructions "$2" "$4")
  ir[$3]=$p
  ir[$4]=$r
  local ratio tratio verdict
  ratio=$(awk -v a="$p" -v b="$r" 'BEGIN {printf "%.3f", a / b}')
  tratio=$(awk -v a="${ms[$3]:-0}" -v b="${ms[$4]:-0}" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}')
  verdict=""
  [ "$5" = "-" ] || verdict=$(awk -v x="$ratio" -v g="$5" 'BEGIN {print (x <= g ? "ok" : "OVER")}')
  printf '%-22s %15s %15s %7s %6s   %10s %10s %7s  %s\n' "$1" "$p" "$r" "$ratio" "$5" "${ms[$3]:--}" "${ms[$4]:--}" "$tratio" "$verdict"
}
if want core; then
  row "range walk"            bench_dataset RangeWalk_Cursor     RangeWalk_Raw     1.3
  row "appends"               bench_dataset Append_Cursor        Append_Raw        1.2
  row "key search"            bench_dataset Find_Cursor          Find_Raw          1.3
  row "Prepare 5,000"         bench_rollups Prepare_Rollup/5000  Prepare_Raw/5000  1.5
  row "Prepare 10,000"        bench_rollups Prepare_Rollup/10000 Prepare_Raw/10000 1.5
  row "Fill 5,000"            bench_rollups Fill_Rollup/5000     Fill_Raw/5000     1.3
  row "Fill 10,000"           bench_rollups Fill_Rollup/10000    Fill_Raw/10000    1.3
  row "Export 5,000"          bench_declaration_export Export_Engine/5000  Export_Raw/5000  3
  row "Export 10,000"         bench_declaration_export Export_Engine/10000 Export_Raw/10000 3

  echo
  # Growth with the accounts; the raw baseline's own growth shows what the storage adds (B-tree depth).
  for f in Prepare Fill Export; do
    p=Rollup
    [ "$f" = Export ] && p=Engine
    awk -v a="${ir[${f}_$p/10000]}" -v b="${ir[${f}_$p/5000]}" -v c="${ir[${f}_Raw/10000]}" -v d="${ir[${f}_Raw/5000]}" -v f="$f" \
      'BEGIN {g = a / b; printf "%-8s 10,000/5,000 accounts: %.3f (goal: at most 2) %s; raw alone %.3f\n", f, g, (g <= 2 ? "ok" : "OVER"), c / d}'
  done
fi

# The two statement screens opened on a window against the headless load of the same cells: no goal
# for the ratio; a BalPrt ten times larger costs at most 1.5 times the instructions.
if want screens; then
  for s in CH11 CH12; do
    for r in 0 1; do
      what="new year"
      [ $r = 1 ] && what=reopening
      row "$s $what 5,000"  bench_balance_income_screens "Open_$s/5000/$r"  "Headless_$s/5000/$r"  -
      row "$s $what 50,000" bench_balance_income_screens "Open_$s/50000/$r" "Headless_$s/50000/$r" -
    done
  done
  echo
  for s in CH11 CH12; do
    for r in 0 1; do
      awk -v a="${ir[Open_$s/50000/$r]}" -v b="${ir[Open_$s/5000/$r]}" -v c="${ir[Headless_$s/50000/$r]}" -v d="${ir[Headless_$s/5000/$r]}" -v s="$s" -v r="$r" \
        'BEGIN {g = a / b; printf "%s %-9s screen 50,000/5,000 accounts: %.3f (goal: at most 1.5) %s; headless %.3f\n", s, (r ? "reopening" : "new year"), g, (g <= 1.5 ? "ok" : "OVER"), c / d}'
    done
  done
fi
echo "load: $(uptime)"
