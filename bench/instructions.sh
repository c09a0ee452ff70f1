#!/usr/bin/env bash
# Instruction counts of the benchmark cases, the figure of record for the speed goals: each case
# runs once under callgrind (only its measured work is counted, not the setting up of its data),
# and the ratio project/raw is printed per case with its goal, the time ratio of a normal run
# beside it, and the machine's load. Then how each path grows with its data beside how its raw
# baseline grows in the same run: the storage itself grows a little faster than the data (deeper
# B-trees), so a path is within its goal when it grows at most 5% more than its baseline.
# Installs valgrind when it is missing.
#
#   bench/instructions.sh [BENCH_DIR]     (default: build/release/bench of this tree)
#   ZEL_BENCH_GROUPS="core cells print screens grid"   the groups to run (default: all)
#   ZEL_BENCH_TIMES=0                     leave out the normal runs (time ratios and wall ratios)
#   ZEL_BENCH_CORE=3                      the core the wall-time runs are pinned to (default: the last)
#
# The print run and the export also give their wall-time ratio, disk included: the program's own
# case (PrintRun_Wall, Export_Wall) runs the two sides in turn pinned to one core and compares the
# medians; ZEL_WALL_RUNS sets the runs a side. A company's first export (ExportFirst_Wall, each run
# on statements never opened, its raw side writing the records the program creates) is measured
# apart from the later ones.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bench}
groups=" ${ZEL_BENCH_GROUPS:-core cells print screens grid} "
want() { [[ "$groups" == *" $1 "* ]]; }
needed=()
want core && needed+=(bench_dataset bench_rollups bench_declaration_export bench_balance_import bench_company_open)
want cells && needed+=(bench_cell_engine)
want print && needed+=(bench_balance_sheet bench_statement_15 bench_print_run)
want screens && needed+=(bench_balance_income_screens)
want grid && needed+=(bench_grid)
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
unset QT_QPA_PLATFORM  # each program takes the offscreen platform, the window rows on their own screen
export QT_HASH_SEED=0  # the same hashing in every run: the same counts

# Instructions of one iteration of a case: the program's own region markers when it was built with
# callgrind's header, else the collection toggled on its measuring functions. Prints nothing when
# the program has no such case.
instructions() {  # program case
  local prog=$1 name=$2 out="$work/cg.out" json="$work/cg.json" opts
  rm -f "$out" "$json"
  if grep -aq zel-callgrind-regions "$bin/$prog"; then
    opts=(--instr-atstart=no --collect-atstart=no)
  else
    opts=("--toggle-collect=Measure*" "--toggle-collect=*ProgramImport*" "--toggle-collect=*RawImport*")
  fi
  valgrind --tool=callgrind "${opts[@]}" --callgrind-out-file="$out" "$bin/$prog" \
    --benchmark_filter="^${name}(/iterations:[0-9]+)?\$" --benchmark_min_time=0 --benchmark_out="$json" --benchmark_out_format=json \
    >/dev/null 2>"$work/cg.err" ||
    { cat "$work/cg.err" >&2; return 0; }
  # A case that reported an error measured something else: it is named, not counted.
  if grep -q '"error_occurred": true' "$json" 2>/dev/null; then
    echo "$prog $name: $(sed -n 's/.*"error_message": "\(.*\)",*$/\1/p' "$json" | head -1)" >&2
    return 0
  fi
  local total iters
  total=$(awk '/^totals:/ {print $2; exit}' "$out" 2>/dev/null)
  iters=$(awk -F'[:,]' '/"iterations"/ {gsub(/ /, "", $2); print $2; exit}' "$json" 2>/dev/null)
  [ -n "$total" ] && [ "${iters:-0}" -gt 0 ] || return 0
  echo $((total / iters))
}

# Median real times (ms) of a normal run of every case of a program, as "case time" lines; the
# wall-time cases run apart (wall).
medians() {  # program
  "$bin/$1" --benchmark_filter=-_Wall/ --benchmark_repetitions=3 --benchmark_out="$work/times.json" --benchmark_out_format=json >/dev/null 2>&1 || return 0
  awk '/"name":/ {name=$2; gsub(/[",]/, "", name)} /"aggregate_name": "median"/ {med=1}
         /"real_time":/ && med {t=$2; gsub(/,/, "", t); sub(/_median$/, "", name); sub(/\/iterations:[0-9]+/, "", name); printf "%s %.2f\n", name, t; med=0}' "$work/times.json"
}

echo "load: $(uptime)"
declare -A ms
if [ "${ZEL_BENCH_TIMES:-1}" != 0 ]; then
  for b in "${needed[@]}"; do
    while read -r n t; do ms[$n]=$t; done < <(medians "$b")
  done
fi

printf '\n%-26s %15s %15s %7s %6s   %10s %10s %7s\n' case project raw ratio goal "project ms" "raw ms" "t-ratio"
declare -A ir
row() {  # label program project-case raw-case goal
  local p r
  p=$(instructions "$2" "$3"); r=$(instructions "$2" "$4")
  ir[$3]=$p
  ir[$4]=$r
  if [ -z "$p" ] || [ -z "$r" ]; then
    printf '%-26s %15s %15s %7s %6s   (no such case in %s)\n' "$1" "${p:--}" "${r:--}" - "$5" "$2"
    return
  fi
  local ratio tratio verdict
  ratio=$(awk -v a="$p" -v b="$r" 'BEGIN {printf "%.3f", a / b}')
  tratio=$(awk -v a="${ms[$3]:-0}" -v b="${ms[$4]:-0}" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}')
  verdict=""
  [ "$5" = "-" ] || verdict=$(awk -v x="$ratio" -v g="$5" 'BEGIN {print (x <= g ? "ok" : "OVER")}')
  printf '%-26s %15s %15s %7s %6s   %10s %10s %7s  %s\n' "$1" "$p" "$r" "$ratio" "$5" "${ms[$3]:--}" "${ms[$4]:--}" "$tratio" "$verdict"
}

# The wall-time row of a path: its program's alternating case pinned to one core, the medians of
# each side in the time columns and their ratio against the goal.
core=${ZEL_BENCH_CORE:-$(($(nproc) - 1))}
wall() {  # label program case goal
  [ "${ZEL_BENCH_TIMES:-1}" != 0 ] || return 0
  local json="$work/wall.json" p r ratio
  if ! taskset -c "$core" "$bin/$2" --benchmark_filter="^$3(/iterations:[0-9]+)?\$" --benchmark_out="$json" --benchmark_out_format=json \
    >/dev/null 2>"$work/wall.err" || grep -q '"error_occurred": true' "$json" 2>/dev/null; then
    printf '%-26s   (%s failed)\n' "$1" "$3"
    return 0
  fi
  counter() { awk -v k="\"$1\":" -v f="$2" '$1 == k {v=$2; gsub(/,/, "", v); printf f, v; exit}' "$json"; }
  p=$(counter program_ms %.1f); r=$(counter raw_ms %.1f); ratio=$(counter wall_ratio %.3f)
  [ -n "$ratio" ] || ratio=-
  printf '%-26s %15s %15s %7s %6s   %10s %10s %7s  %s (processor time %s)\n' "$1" - - - "$4" "$p" "$r" "$ratio" \
    "$(awk -v x="$ratio" -v g="$4" 'BEGIN {print (x != "-" && x <= g ? "ok" : "OVER")}')" "$(counter cpu_ratio %.3f)"
}

# Growth of a path from the smaller case to the larger beside its raw baseline's growth.
growths=()
growth() {  # label small-project large-project small-raw large-raw
  growths+=("$1|$2|$3|$4|$5")
}
print_growths() {
  [ ${#growths[@]} -gt 0 ] || return 0
  printf '\n%-34s %8s %8s  %s\n' "growth" project raw "goal: project at most raw x 1.05"
  local g label sp lp sr lr
  for g in "${growths[@]}"; do
    IFS='|' read -r label sp lp sr lr <<<"$g"
    if [ -z "${ir[$sp]:-}" ] || [ -z "${ir[$lp]:-}" ] || [ -z "${ir[$sr]:-}" ] || [ -z "${ir[$lr]:-}" ]; then
      printf '%-34s %8s %8s\n' "$label" - -
      continue
    fi
    awk -v a="${ir[$lp]}" -v b="${ir[$sp]}" -v c="${ir[$lr]}" -v d="${ir[$sr]}" -v l="$label" \
      'BEGIN {g = a / b; h = c / d; printf "%-34s %8.3f %8.3f  %s\n", l, g, h, (g <= h * 1.05 ? "ok" : "OVER")}'
  done
}

if want core; then
  row "range walk"               bench_dataset RangeWalk_Cursor     RangeWalk_Raw     1.3
  row "appends"                  bench_dataset Append_Cursor        Append_Raw        1.15
  row "key search"               bench_dataset Find_Cursor          Find_Raw          1.2
  row "Prepare 5,000"            bench_rollups Prepare_Rollup/5000  Prepare_Raw/5000  1.5
  row "Prepare 10,000"           bench_rollups Prepare_Rollup/10000 Prepare_Raw/10000 1.5
  row "Fill 5,000"               bench_rollups Fill_Rollup/5000     Fill_Raw/5000     1.3
  row "Fill 10,000"              bench_rollups Fill_Rollup/10000    Fill_Raw/10000    1.3
  row "Export 5,000"             bench_declaration_export Export_Engine/5000  Export_Raw/5000  3
  row "Export 10,000"            bench_declaration_export Export_Engine/10000 Export_Raw/10000 3
  wall "Export 5,000 wall time"  bench_declaration_export Export_Wall/5000 1.3
  row "Export first 5,000"       bench_declaration_export Export_Unopened/5000 Export_RawFirst/5000 3
  wall "Export first 5,000 wall" bench_declaration_export ExportFirst_Wall/5000 1.3
  row "Export unopened 5,000"    bench_declaration_export Export_Unopened/5000 Export_Opened/5000 1.3
  row ".BAL import 5,000"        bench_balance_import Import_Program/5000  Import_Raw/5000  1.3
  row ".BAL import 20,000"       bench_balance_import Import_Program/20000 Import_Raw/20000 1.3
  growth "Prepare 10,000/5,000"  Prepare_Rollup/5000 Prepare_Rollup/10000 Prepare_Raw/5000 Prepare_Raw/10000
  growth "Fill 10,000/5,000"     Fill_Rollup/5000 Fill_Rollup/10000 Fill_Raw/5000 Fill_Raw/10000
  growth "Export 10,000/5,000"   Export_Engine/5000 Export_Engine/10000 Export_Raw/5000 Export_Raw/10000
  growth ".BAL import 20,000/5,000" Import_Program/5000 Import_Program/20000 Import_Raw/5000 Import_Raw/20000
  row "company opening 5,000"    bench_company_open Open_Company/5000  Open_Raw/5000  1.3
  row "company opening 50,000"   bench_company_open Open_Company/50000 Open_Raw/50000 1.3
  growth "company opening 50,000/5,000" Open_Company/5000 Open_Company/50000 Open_Raw/5000 Open_Raw/50000
fi

# A statement screen's account cells through the value engine: 300 cells on 5,000 accounts is the
# goal; 600 cells and 50,000 accounts show how it grows.
if want cells; then
  for k in First Reopen; do
    what="first opening"
    [ $k = Reopen ] && what=reopening
    row "cells $what 300/5,000"  bench_cell_engine "${k}_Engine/300/5000"  "${k}_Raw/300/5000"  1.3
    row "cells $what 600/5,000"  bench_cell_engine "${k}_Engine/600/5000"  "${k}_Raw/600/5000"  1.3
    row "cells $what 300/50,000" bench_cell_engine "${k}_Engine/300/50000" "${k}_Raw/300/50000" 1.3
    growth "cells $what 600/300 cells"  "${k}_Engine/300/5000" "${k}_Engine/600/5000" "${k}_Raw/300/5000" "${k}_Raw/600/5000"
    growth "cells $what 50,000/5,000"   "${k}_Engine/300/5000" "${k}_Engine/300/50000" "${k}_Raw/300/5000" "${k}_Raw/300/50000"
  done
fi

# Printing to PDF: statement 11 (both pages) and statement 15, each through its layouts against the
# same texts drawn with QPainter; then the whole print run of a type-C company (40 reports, one file)
# against the same reads and pages drawn with QPainter.
if want print; then
  row "print 11 5,000"           bench_balance_sheet Print_Engine/5000  Print_Raw/5000  1.15
  row "print 11 50,000"          bench_balance_sheet Print_Engine/50000 Print_Raw/50000 1.15
  row "print 15 5,000"           bench_statement_15 Statement15_Engine/5000  Statement15_Raw/5000  1.15
  row "print 15 10,000"          bench_statement_15 Statement15_Engine/10000 Statement15_Raw/10000 1.15
  growth "print 11 50,000/5,000" Print_Engine/5000 Print_Engine/50000 Print_Raw/5000 Print_Raw/50000
  growth "print 15 10,000/5,000" Statement15_Engine/5000 Statement15_Engine/10000 Statement15_Raw/5000 Statement15_Raw/10000
  row "print run C 5,000"        bench_print_run PrintRun_Program/5000  PrintRun_Raw/5000  1.10
  row "print run C 20,000"       bench_print_run PrintRun_Program/20000 PrintRun_Raw/20000 1.15
  wall "print run C 5,000 wall"  bench_print_run PrintRun_Wall/5000 1.3
  row "print run C unopened 5,000" bench_print_run PrintRun_Unopened/5000 PrintRun_Opened/5000 1.3
  growth "print run C 20,000/5,000" PrintRun_Program/5000 PrintRun_Program/20000 PrintRun_Raw/5000 PrintRun_Raw/20000
fi

# The two statement screens opened on a window against what they compute without widgets: the headless
# load of the same cells and the listing of the accounts on no line (no goal for that ratio; the growth
# of the two is compared); the goal is the window opening's own count at a stated 533 x 533, half of
# the 131-138 M instructions it took before its cell widgets were looked at. A window opens at the size
# of its lines, so the count follows the screen: the opening at the window's own size on a
# 1,366 x 768 screen is reported beside, with the cells it painted and the size it took.
if want screens; then
  for s in CH11 CH12; do
    for r in 0 1; do
      what="new year"
      [ $r = 1 ] && what=reopening
      row "$s $what 5,000"  bench_balance_income_screens "Open_$s/5000/$r"  "Headless_$s/5000/$r"  -
      row "$s $what 50,000" bench_balance_income_screens "Open_$s/50000/$r" "Headless_$s/50000/$r" -
      growth "$s $what 50,000/5,000" "Open_$s/5000/$r" "Open_$s/50000/$r" "Headless_$s/5000/$r" "Headless_$s/50000/$r"
    done
  done
  echo
  for s in CH11 CH12; do
    for r in 0 1; do
      what="new year"
      [ $r = 1 ] && what=reopening
      awk -v p="${ir[Open_$s/5000/$r]:-0}" -v l="$s 533x533 $what 5,000" -v g=67000000 \
        'BEGIN {printf "%-30s %15d  goal %d  %s\n", l, p, g, (p > 0 && p <= g ? "ok" : "OVER")}'
    done
  done
  for s in CH11 CH12; do
    for r in 0 1; do
      what="new year"
      [ $r = 1 ] && what=reopening
      p=$(instructions bench_balance_income_screens "OpenOwnSize_$s/5000/$r")
      count() { awk -v k="\"$1\":" '$1 == k {v=$2; gsub(/,/, "", v); printf "%d", v; exit}' "$work/cg.json" 2>/dev/null; }
      if [ -z "$p" ]; then
        printf '%-30s %15s\n' "$s own size $what 5,000" -
        continue
      fi
      printf '%-30s %15d  %s cells painted, window %sx%s on 1,366 x 768\n' "$s own size $what 5,000" "$p" \
        "$(count cells)" "$(count width)" "$(count height)"
    done
  done
fi
# The trial-balance tab of a company of 2,000 and 8,000 accounts: the other year chosen (counted and summed) with a
# screenful of its cells, and the footers after a write, each against raw SQLite doing the same
# reads; then the heap the tab takes per account when the company is opened (the difference between
# the two sizes over the difference of accounts, so that what does not grow with the accounts drops out).
if want grid; then
  row "grid reload 2,000"        bench_grid Reload_Model/2000 Reload_Raw/2000 1.3
  row "grid reload 8,000"        bench_grid Reload_Model/8000 Reload_Raw/8000 1.3
  row "grid footers 2,000"       bench_grid Footers_Page/2000 Footers_Raw/2000 1.3
  row "grid footers 8,000"       bench_grid Footers_Page/8000 Footers_Raw/8000 1.3
  growth "grid reload 8,000/2,000"  Reload_Model/2000 Reload_Model/8000 Reload_Raw/2000 Reload_Raw/8000
  growth "grid footers 8,000/2,000" Footers_Page/2000 Footers_Page/8000 Footers_Raw/2000 Footers_Raw/8000
  echo
  if "$bin/bench_grid" --benchmark_filter='^Memory_TrialBalance/' --benchmark_out="$work/memory.json" \
    --benchmark_out_format=json >/dev/null 2>&1; then
    awk '/"name":/ {name=$2; gsub(/[",]/, "", name)} /"heap":/ {h=$2; gsub(/,/, "", h); split(name, p, "/"); heap[p[2]]=h}
         END {if (heap[2000] == "" || heap[8000] == "") {print "grid memory per account      (no measurement)"; exit}
              kb = (heap[8000] - heap[2000]) / 6000 / 1024;
              printf "%-26s %12.2f KB  goal 1 KB  %s\n", "grid memory per account", kb, (kb <= 1 ? "ok" : "OVER")}' "$work/memory.json"
  else
    echo "grid memory per account      (bench_grid failed)"
  fi
fi
print_growths
echo "load: $(uptime)"
