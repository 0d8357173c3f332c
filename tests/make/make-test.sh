#!/usr/bin/env bash
# make-test.sh SOURCE_DIR WORK_DIR
#
# The Makefile as people meet it: make help describes every target it has, and a second
# make demo started while another make holds build/default says so and waits for it (two
# builds of one folder broke each other) instead of building beside it.
set -uo pipefail
source_dir=$1 work=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
rm -rf "$work" && mkdir -p "$work" || exit 1

help=$(make --no-print-directory -C "$source_dir" help) || fail "make help failed"
for target in $(sed -n 's/^\.PHONY: *//p' "$source_dir/Makefile"); do
  [ "$target" = device-build ] && continue
  grep -qE "^  $target +[a-z]" <<<"$help" || fail "make help does not describe $target"
done

# Another make holds the lock (a stand-in, on a lock of the test's own): make demo says it
# waits, and builds nothing while it does. Its whole process group is ended after, so
# nothing of it goes on to build once the lock is free.
lock=$work/default.lock
setsid flock "$lock" sleep 60 &
holder=$!
for _ in $(seq 50); do flock -n "$lock" true || break; sleep 0.1; done
setsid make --no-print-directory -C "$source_dir" demo DEVICE_LOCK="$lock" > "$work/second.txt" 2>&1 &
second=$!
for _ in $(seq 100); do grep -q "waiting" "$work/second.txt" && break; sleep 0.1; done
sleep 0.5
grep -qx "Another make is building build/default right now: waiting for it to finish first." "$work/second.txt" ||
  fail "the second make demo did not say it waits: $(cat "$work/second.txt")"
kill -0 "$second" 2> /dev/null || fail "the second make demo did not wait: $(cat "$work/second.txt")"
! grep -q "cmake" "$work/second.txt" || fail "the second make demo went on to build while the first held build/default"
kill -- -"$second" 2> /dev/null
kill -- -"$holder" 2> /dev/null
wait 2> /dev/null

[ "$failures" = 0 ] || exit 1
echo "make help describes every target; a second make demo waits for the first, saying so"
