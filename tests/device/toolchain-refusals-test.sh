#!/usr/bin/env bash
# toolchain-refusals-test.sh SOURCE_DIR WORK_DIR
#
# The device build without what it needs stops with one message naming what is missing and
# the command that gets it, and leaves nothing half-made in the cache:
#   - a registry that cannot be reached (the configure's one error)
#   - a tarball whose checksum is not the pinned one
#   - no npm; no ld64.lld, llvm-otool or llvm-objdump (the configure's one error)
set -uo pipefail
source=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
source "$source/tests/device/pinned-headers.sh"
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

# No ld64.lld, or no LLVM tools: a PATH with cmake, the compilers and every other tool, and no
# LLVM folder.
mkdir -p "$work/no-llvm"
llvm_bin=${VELMUTE_LLVM_BIN:-/usr/lib/llvm-14/bin}
while read -r missing package; do
  name=no-$missing
  mkdir -p "$work/bin-$name"
  for tool in cmake bash sh clang clang++ ld64.lld llvm-otool llvm-nm llvm-objdump llvm-cxxfilt; do
    [ "$tool" = "$missing" ] && continue
    found=$(PATH=$PATH:$llvm_bin command -v $tool) && ln -sf "$found" "$work/bin-$name/$tool"
  done
  configure "$name" PATH="$work/bin-$name" VELMUTE_LLVM_BIN="$work/no-llvm"
  expect_refusal "$name" "device build: $missing is not installed; install it with: sudo apt-get install -y $package"
done <<'TOOLS'
ld64.lld lld
llvm-otool llvm
llvm-objdump llvm
TOOLS

[ "$failures" = 0 ] && echo "the device build names what it lacks and how to install it"
exit $((failures > 0))
