#!/usr/bin/env bash
# package-test.sh MAKE_PACKAGE STAGED_ROOT WORK_DIR FLAVOUR VERSION
#
# Builds the test package of one flavour from the simulated device's staged root and checks
# it as a package manager meets it: every control field, every path with its mode and
# owner and nothing else, then installs and removes it with dpkg in a scratch root and
# checks that nothing is left behind.
set -euo pipefail

make_package=$1 staged=$2 work=$3 flavour=$4 version=$5
case $flavour in
  classic) architecture=iphoneos-arm prefix=./ ;;
  rootless) architecture=iphoneos-arm64 prefix=./var/jb/ ;;
  *) echo "unknown flavour $flavour" >&2; exit 2 ;;
esac

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_equal() { # what expected actual
  if [ "$2" != "$3" ]; then
    fail "$1"
    diff <(echo "$2") <(echo "$3") >&2 || true
  fi
}

rm -rf "$work" && mkdir -p "$work"
deb=$("$make_package" --test-package --flavour "$flavour" --root "$staged" --version "$version" --out "$work/out")
expect_equal "package file name" "$work/out/velmute-TEST-not-for-devices_1.0-3_${architecture}.deb" "$deb"
# A version the control file cannot carry is refused, and nothing is made.
for bad in "" "1.0 3" "v1.0-3" $'1.0-3\nDepends: x'; do
  if "$make_package" --test-package --flavour "$flavour" --root "$staged" --version "$bad" --out "$work/bad" 2> /dev/null; then
    fail "packaged with version '$bad'"
  fi
done
[ ! -e "$work/bad" ] || fail "a refused version left $work/bad behind"

# ---- control fields: each one, and no others
libraries=Library/MobileSubstrate/DynamicLibraries
kib=$(( ($(stat -c %s "$staged/$libraries/Velmute.dylib") + 1023) / 1024 + 1 ))
while IFS='|' read -r field value; do
  expect_equal "control field $field" "$value" "$(dpkg-deb --field "$deb" "$field")"
done <<FIELDS
Package|com.velmute.velmute
Name|Velmute
Version|1.0-3
Architecture|$architecture
Maintainer|Velmute maintainers <maintainers@velmute.invalid>
Author|Velmute maintainers <maintainers@velmute.invalid>
Section|Tweaks
Depends|mobilesubstrate | com.ex.substitute
FIELDS
expect_equal "control fields present" \
  "Package Name Version Architecture Maintainer Author Section Depends Installed-Size Description" \
  "$(dpkg-deb --field "$deb" | sed -n 's/^\([A-Za-z-]*\):.*/\1/p' | tr '\n' ' ' | sed 's/ $//')"
# du counts the files' and folders' blocks: a little more than the library itself.
size=$(dpkg-deb --field "$deb" Installed-Size)
[ "$size" -ge "$kib" ] && [ "$size" -le $((kib + 64)) ] || fail "Installed-Size $size KiB for a $kib KiB library"
description=$(dpkg-deb --field "$deb" Description)
case $description in
  "Drops WeChat messages from the group chats and people you choose"$'\n'" "*) ;;
  *) fail "Description has no summary line and long text: $description" ;;
esac
# The long text names each kind of blocking: the three lists and keywords.
for kind in "whole group chats" "private chats" "inside every group" "keyword"; do
  grep -qF "$kind" <<<"$description" || fail "Description does not name $kind: $description"
done
# No maintainer scripts: the control archive holds the control file alone.
expect_equal "control archive" "./
./control" "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort)"

# ---- the files: every path, its mode and owner, and nothing else
expected_dirs=./
dir=$prefix
while [ "$dir" != ./ ]; do expected_dirs+=$'\n'$dir; dir=$(dirname "$dir")/; done
expected=$(
  for d in $expected_dirs ${prefix}Library/ ${prefix}Library/MobileSubstrate/ ${prefix}$libraries/; do
    echo "drwxr-xr-x root/root $d"
  done | sort -u -k3
  echo "-rwxr-xr-x root/root ${prefix}$libraries/Velmute.dylib"
  echo "-rw-r--r-- root/root ${prefix}$libraries/Velmute.plist"
)
actual=$(dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }')
expect_equal "paths, modes and owners" "$(sort -k3 <<<"$expected")" "$(sort -k3 <<<"$actual")"
mkdir "$work/unpacked"
dpkg-deb --extract "$deb" "$work/unpacked"
cmp -s "$staged/$libraries/Velmute.dylib" "$work/unpacked/$prefix$libraries/Velmute.dylib" || fail "the packaged library is not the staged one"
cmp -s "$staged/$libraries/Velmute.plist" "$work/unpacked/$prefix$libraries/Velmute.plist" || fail "the packaged filter is not the staged one"

# ---- installed and removed as a package manager does, in a scratch root
scratch=$work/root
admin=$scratch/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status" "$admin/available"
dpkg_in_scratch() {
  local not_root=()
  [ "$(id -u)" = 0 ] || not_root=(--force-not-root)
  # The log stays out of the scratch root.
  dpkg --root="$scratch" --log="$work/dpkg.log" "${not_root[@]}" "$@"
}
# The scratch dpkg knows the phone's architecture, as the phone's own does.
dpkg_in_scratch --add-architecture "$architecture"
# The hooking platform the package depends on, as a stand-in package of its own.
mkdir -p "$work/substrate/DEBIAN"
printf 'Package: mobilesubstrate\nVersion: 0.9.7000\nArchitecture: %s\nMaintainer: test <test@velmute.invalid>\nDescription: stand-in for the hooking platform\n' \
  "$architecture" > "$work/substrate/DEBIAN/control"
dpkg-deb --root-owner-group --build "$work/substrate" "$work/mobilesubstrate.deb" > /dev/null
dpkg_in_scratch --install "$work/mobilesubstrate.deb" > /dev/null

snapshot() { (cd "$scratch" && find . -path ./var/lib/dpkg -prune -o -printf '%M %u %p\n' | sort; ls var/lib/dpkg/info); }
before=$(snapshot)

dpkg_in_scratch --install "$deb" > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg could not install the package"; }
expect_equal "installed status" "install ok installed" \
  "$(dpkg-query --admindir="$admin" -W -f='${Status}' com.velmute.velmute)"
installed=$(cd "$scratch" && for f in Velmute.dylib Velmute.plist; do stat -c '%A %U %n' "${prefix#./}$libraries/$f"; done)
expect_equal "installed files" "-rwxr-xr-x root ${prefix#./}$libraries/Velmute.dylib
-rw-r--r-- root ${prefix#./}$libraries/Velmute.plist" "$installed"
# dpkg names the same paths as the archive, from /, folders without their slash.
expect_equal "files dpkg lists for the package" \
  "$(awk '{ print $3 }' <<<"$expected" | sed 's|^\./$|/.|; s|^\.||; s|\(.\)/$|\1|' | sort)" \
  "$(dpkg-query --admindir="$admin" -L com.velmute.velmute | sort)"

dpkg_in_scratch --purge com.velmute.velmute > "$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg could not remove the package"; }
expect_equal "left behind after removal" "$before" "$(snapshot)"
if dpkg-query --admindir="$admin" -W -f='${Status}' com.velmute.velmute 2>/dev/null | grep -q installed; then
  fail "dpkg still has the package as installed"
fi

[ "$failures" = 0 ] && echo "$flavour package: fields, contents, install and removal as expected"
exit $((failures > 0))
