#!/usr/bin/env bash
# header-cache-test.sh SOURCE_DIR WORK_DIR
#
# Apple's headers are fetched once into the cache and re-used: three builds fetching into an
# empty cache at the same time all get the same complete folder and leave nothing else, and a
# later build uses it without npm or the registry.
set -uo pipefail
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
source "$source/tests/device/pinned-headers.sh"
fetch() { bash "$source/cmake/ios/fetch-apple-headers.sh" "$work/cache" "$package" "$version" "$sha256"; }

for i in 1 2 3; do fetch > "$work/fetch$i.out" 2> "$work/fetch$i.err" & done
wait
folders=$(cat "$work"/fetch?.out | sort -u)
[ "$(wc -l <<<"$folders")" = 1 ] || fail "three fetches gave other folders: $folders $(cat "$work"/fetch?.err)"
[ -f "$folders/complete" ] && [ -f "$folders/iPhoneOS-headers/usr/include/objc/runtime.h" ] &&
  [ -f "$folders/libSystem.tbd" ] && [ -f "$folders/LICENSE" ] || fail "the cached folder is not complete: $(ls -R "$folders" | head)"
[ "$(ls -A "$work/cache")" = "$(basename "$folders")" ] || fail "the cache holds more: $(ls -A "$work/cache")"

# No npm on PATH: the cached folder serves.
mkdir -p "$work/bin"
ln -s "$(command -v bash)" "$work/bin/bash"
again=$(PATH=$work/bin fetch 2> "$work/again.err") || fail "the cache was not used without npm: $(cat "$work/again.err")"
[ "$again" = "$folders" ] || fail "a later fetch gave $again, not $folders"

[ "$failures" = 0 ] && echo "Apple's headers are fetched once and re-used"
exit $((failures > 0))
