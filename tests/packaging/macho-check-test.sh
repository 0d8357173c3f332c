#!/usr/bin/env bash
# macho-check-test.sh PACKAGING_DIR STAGED_ROOT WORK_DIR VERSION
#
# The package for a phone is only made from an arm64 Mach-O library: a table of file
# headers through the check, then make-package.sh itself on the simulated device's staged
# root (a Linux library: refused, no package) and on a root whose library is arm64.
set -euo pipefail

packaging=$1 staged=$2 work=$3 version=$4
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# fixture NAME HEX: a file holding the given bytes, padded to a plausible header size.
fixture() {
  printf "$(sed 's/../\\x&/g' <<<"$2")" > "$work/$1"
  head -c 64 /dev/zero >> "$work/$1"
}
arm64=0100000c x86_64=01000007 # cputypes as the fat header writes them (big-endian)
fixture thin-arm64 cffaedfe0c000001
fixture thin-arm64e cffaedfe0c00000102000080
fixture thin-x86_64 cffaedfe07000001
fixture thin-arm32 cefaedfe0c000000
fixture fat-x86_64-arm64 "cafebabe00000002${x86_64}0000000300001000000010000000000c${arm64}000000000000200000001000000000e0"
fixture fat-x86_64-only "cafebabe00000001${x86_64}0000000300001000000010000000000c"
fixture fat64-arm64 "cafebabf00000001${arm64}00000000000000000000400000000000000010000000000e00000000"
fixture java-class cafebabe00000034
printf 'cf\xfa' > "$work/truncated"
cp "$staged/Library/MobileSubstrate/DynamicLibraries/Velmute.dylib" "$work/linux-library"

while read -r name verdict; do
  if "$packaging/is-arm64-macho.sh" "$work/$name" 2> "$work/$name.why"; then got=accept; else got=refuse; fi
  [ "$got" = "$verdict" ] || fail "$name: expected $verdict, got $got ($(cat "$work/$name.why"))"
  if [ "$got" = refuse ] && ! grep -q "$work/$name: " "$work/$name.why"; then
    fail "$name: refused without saying why"
  fi
done <<TABLE
thin-arm64 accept
thin-arm64e accept
thin-x86_64 refuse
thin-arm32 refuse
fat-x86_64-arm64 accept
fat-x86_64-only refuse
fat64-arm64 accept
java-class refuse
truncated refuse
linux-library refuse
missing refuse
TABLE

# make-package.sh for a phone: the build machine's library is refused, and no package made.
if "$packaging/make-package.sh" --flavour rootless --root "$staged" --version "$version" --out "$work/refused" 2> "$work/refused.err"; then
  fail "make-package.sh packaged a Linux library for a phone"
fi
grep -q "refusing to package .*Velmute.dylib for a phone" "$work/refused.err" || fail "no clear refusal: $(cat "$work/refused.err")"
grep -q "not a Mach-O file" "$work/refused.err" || fail "the refusal does not say what the file is: $(cat "$work/refused.err")"
grep -qF "cmake --preset ios && cmake --build --preset ios" "$work/refused.err" ||
  fail "the refusal does not name the command that builds the device library: $(cat "$work/refused.err")"

# --help says how to run it, on stdout, and succeeds; a wrong argument is refused.
help=$("$packaging/make-package.sh" --help 2> "$work/help.err") || fail "--help failed: $(cat "$work/help.err")"
grep -q "^make-package.sh --flavour classic|rootless --root STAGED_ROOT --version VERSION --out DIR" <<<"$help" &&
  grep -q "rootless  architecture iphoneos-arm64, installed under /var/jb" <<<"$help" ||
  fail "--help does not give the usage and the flavours: $help"
grep -q "set -euo" <<<"$help" && fail "--help prints the script's code: $help"
"$packaging/make-package.sh" --frobnicate 2> "$work/unknown.err" && fail "an unknown argument was taken"
grep -qF "unknown argument '--frobnicate'" "$work/unknown.err" || fail "an unknown argument is not named: $(cat "$work/unknown.err")"
[ -z "$(ls -A "$work/refused" 2>/dev/null)" ] || fail "a refused run left files in $work/refused"

# An arm64 library makes the real package, under its real name.
device=$work/device-root/Library/MobileSubstrate/DynamicLibraries
mkdir -p "$device"
cp "$work/thin-arm64" "$device/Velmute.dylib"
cp "$staged/Library/MobileSubstrate/DynamicLibraries/Velmute.plist" "$device/"
for flavour in classic rootless; do
  deb=$("$packaging/make-package.sh" --flavour $flavour --root "$work/device-root" --version "$version" --out "$work/packages") ||
    { fail "an arm64 library was refused ($flavour)"; continue; }
  case $flavour in classic) arch=iphoneos-arm ;; rootless) arch=iphoneos-arm64 ;; esac
  [ "$deb" = "$work/packages/velmute_${version}_$arch.deb" ] || fail "$flavour package named $deb"
done

[ "$failures" = 0 ] && echo "only arm64 Mach-O libraries are packaged for a phone"
exit $((failures > 0))
