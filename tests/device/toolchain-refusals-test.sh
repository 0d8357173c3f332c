#!/usr/bin/env bash
# toolchain-refusals-test.sh SOURCE_DIR WORK_DIR
#
# The device build without what it needs stops with one message naming what is missing and
# the command that gets it, and leaves nothing half-made in the cache:
#   - a registry that cannot be reached (the configure's one error)
#   - a tarball whose checksum is not the pinned one
#   - no npm, and no ld64.lld (the configure's one error)
set -uo pipefail
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pinned() { sed -n "s/^set(VELMUTE_APPLE_HEADERS_$1 \"\(.*\)\")$/\1/p" "$source/cmake/ios/AppleHeaders.cmake"; }
package=$(pinned PACKAGE) version=$(pinned VERSION) sha256=$(pinned SHA256)
fetch=$source/cmake/ios/fetch-apple-headers.sh

# expect_refusal NAME EXPECTED_TEXT: the run logged in $work/NAME.log failed with that text
# as its one error, and the cache it was given holds nothing.
expect_refusal() {
  local log=$work/$1.log
  [ "$(cat "$work/$1.status")" != 0 ] || fail "$1: it succeeded"
  grep -qF -- "$2" <(tr -s ' \n' ' ' < "$log") || { fail "$1: no '$2' in:"; cat "$log" >&2; }
  local errors
  errors=$(grep -c "CMake Error\|^device build:" "$log")
  [ "$errors" = 1 ] || { fail "$1: $errors errors, not one"; cat "$log" >&2; }
  [ -z "$(ls -A "$work/$1-cache" 2> /dev/null)" ] || fail "$1: left $(ls -A "$work/$1-cache") in the cache"
}
# configure NAME ENV...: cmake --preset ios with the environment given and a cache of its own.
configure() {
  local name=$1
  shift
  (cd "$source" && env XDG_CACHE_HOME="$work/$name-cache" "$@" cmake --preset ios -B "$work/$name") \
    > "$work/$name.log" 2>&1
  echo $? > "$work/$name.status"
  # The cache folder itself may exist; what counts is what is in velmute's part of it.
  [ -d "$work/$name-cache/velmute" ] && mv "$work/$name-cache" "$work/$name-cache.all" &&
    mkdir "$work/$name-cache" && cp -r "$work/$name-cache.all/velmute/." "$work/$name-cache/"
}

# The registry cannot be reached (nothing listens on port 9), and npm's own cache is empty.
configure unreachable npm_config_cache="$work/npm-cache" npm_config_registry=http://127.0.0.1:9/ \
  npm_config_fetch_retries=0
expect_refusal unreachable "device build: could not fetch Apple's public headers ($package $version from the npm registry)"
grep -qF "npm ping" "$work/unreachable.log" || fail "unreachable: does not say how to check the registry"

# A tarball that is not the pinned one (npm's cache serves the real one; the pin differs).
bash "$fetch" "$work/checksum-cache" "$package" "$version" "${sha256//?/0}" > /dev/null 2> "$work/checksum.log"
echo $? > "$work/checksum.status"
expect_refusal checksum "the tarball's SHA-256 is $sha256, not the pinned ${sha256//?/0}; not used"

# No npm: a PATH that holds everything else the script uses.
mkdir -p "$work/bin-without-npm"
for tool in bash tar sha256sum mkdir mktemp tr rm mv touch tail grep cut cat; do
  ln -sf "$(command -v $tool)" "$work/bin-without-npm/$tool"
done
PATH=$work/bin-without-npm bash "$fetch" "$work/no-npm-cache" "$package" "$version" "$sha256" > /dev/null 2> "$work/no-npm.log"
echo $? > "$work/no-npm.status"
expect_refusal no-npm "'npm' is not installed; install it with: sudo apt-get install -y npm"

# No ld64.lld: a PATH with cmake and the compilers but not the linker, and no LLVM folder.
mkdir -p "$work/bin-without-lld" "$work/no-llvm"
for tool in cmake bash clang clang++ sh; do ln -sf "$(command -v $tool)" "$work/bin-without-lld/$tool"; done
configure no-lld PATH="$work/bin-without-lld" VELMUTE_LLVM_BIN="$work/no-llvm"
expect_refusal no-lld "device build: ld64.lld is not installed; install it with: sudo apt-get install -y lld"

[ "$failures" = 0 ] && echo "the device build names what it lacks and how to install it"
exit $((failures > 0))
