#!/bin/bash
# Compares two builds of the benchmark program on a busy machine: runs them in turn, round
# after round, pinned to one core, and prints each ratio of the closing table as the median
# of its rounds for each build.
#
#   bench/tools/compare-builds.sh [-r ROUNDS] [-c CPU] [-f FILTER] BEFORE AFTER
#
# BEFORE and AFTER are velmute_bench programs (copy build/bench/bench/velmute_bench aside
# before a change); FILTER is a --benchmark_filter (all of them by default). They run with
# the bench's own user defaults, as make bench runs them.
set -euo pipefail

rounds=5 cpu=0 filter=.
while getopts "r:c:f:" option; do
  case $option in
    r) rounds=$OPTARG ;;
    c) cpu=$OPTARG ;;
    f) filter=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { echo "usage: $0 [-r ROUNDS] [-c CPU] [-f FILTER] BEFORE AFTER" >&2; exit 2; }

root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$root/build/bench/defaults"
echo "GNUSTEP_USER_DEFAULTS_DIR=$root/build/bench/defaults" > "$root/build/bench/defaults/GNUstep.conf"
export GNUSTEP_CONFIG_FILE=$root/build/bench/defaults/GNUstep.conf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The table's rows as "row<TAB>value", a row under another ("  same, ...") named after it.
rows() {
  sed -n '/^ratio  /,$p' | tail -n +2 |
    sed -E -n 's/^(.*[^ ]) +([0-9]+\.[0-9]+|n\/a|-) +(>= [0-9.]+|<= [0-9.]+|\(info\)).*/\1\t\2/p' |
    awk -F'\t' '/^  / { name = last " |" substr($1, 2) } !/^  / { last = $1; name = $1 }
                $2 ~ /^[0-9]/ { print name "\t" $2 }'
}

for ((round = 1; round <= rounds; ++round)); do
  for side in 1 2; do
    program=${!side}
    taskset -c "$cpu" "$program" --benchmark_filter="$filter" --benchmark_color=false 2>/dev/null |
      rows >> "$work/$side" || true
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
printf '%-70s %8s %8s\n' "ratio (median of $rounds rounds)" before after
cut -f1 "$work/1" "$work/2" | awk '!seen[$0]++' | while IFS= read -r row; do
  before=$(awk -F'\t' -v r="$row" '$1 == r { print $2 }' "$work/1" | median)
  after=$(awk -F'\t' -v r="$row" '$1 == r { print $2 }' "$work/2" | median)
  printf '%-70s %8s %8s\n' "$row" "${before:--}" "${after:--}"
done
