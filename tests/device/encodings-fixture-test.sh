#!/usr/bin/env bash
# encodings-fixture-test.sh CHECK OBJDUMP NM PROBE FIXTURE
#
# The encoding check passes the probe the build checked, and refuses the fixture built from
# it with a row that disagrees, a descriptor one word short and the signature's flag left
# out, naming each.
set -uo pipefail
check=$1 objdump=$2 nm=$3 probe=$4 fixture=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bash "$check" "$objdump" "$nm" "$probe" || fail "the probe the build checked is refused"
if log=$(bash "$check" "$objdump" "$nm" "$fixture" 2>&1); then
  fail "the fixture passed"
fi
for line in "@encode(int for long): clang emits q, ours is i" \
            "the block's flags: clang emits 0x50000000, ours is 0x10000000" \
            "the descriptor's size in bytes: clang emits 32, ours is 24"; do
  grep -qF -- "check-encodings: $line" <<< "$log" || fail "no '$line' in: $log"
done
[ "$(grep -c '^check-encodings: ' <<< "$log")" = 3 ] || fail "more than the three differences: $log"
if bash "$check" "$objdump" "$nm" /nonexistent.o 2> /dev/null; then
  fail "a missing object passed"
fi
exit $((failures > 0))
