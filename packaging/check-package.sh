#!/usr/bin/env bash
# check-package.sh DEB: a package for a phone as its package manager and loader meet it.
# dpkg-deb opens it; its architecture says its flavour (iphoneos-arm: classic, from /;
# iphoneos-arm64: rootless, under /var/jb); it holds the library and its filter there and
# nothing else; and the library inside passes device/check-library.sh.
set -euo pipefail

deb=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "check-package.sh: $deb: $*" >&2; exit 1; }

[ -f "$deb" ] || fail "no such file"
architecture=$(dpkg-deb --field "$deb" Architecture 2> /dev/null) || fail "dpkg-deb cannot open it"
case $architecture in
  iphoneos-arm) prefix=./ ;;
  iphoneos-arm64) prefix=./var/jb/ ;;
  *) fail "architecture '$architecture' is neither iphoneos-arm nor iphoneos-arm64" ;;
esac
libraries=${prefix}Library/MobileSubstrate/DynamicLibraries
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(printf '%s\n' "$libraries/Velmute.dylib" "$libraries/Velmute.plist")
[ "$files" = "$expected" ] || fail "holds $(paste -sd' ' <<<"$files"), not $(paste -sd' ' <<<"$expected")"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
bash "$here/../device/check-library.sh" "$unpacked/$libraries/Velmute.dylib" > /dev/null ||
  fail "its library is not one for a phone (above)"
echo "$deb: $architecture, $(dpkg-deb --field "$deb" Version), the library and its filter under ${prefix#.}, the library checked"
