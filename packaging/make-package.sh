#!/usr/bin/env bash
# make-package.sh --flavour classic|rootless --root STAGED_ROOT --version VERSION --out DIR [--test-package]
#
# Builds the Debian-format package jailbreak package managers install, from a root staged by
# `cmake --install` (Library/MobileSubstrate/DynamicLibraries/ with Velmute.dylib and its
# filter plist). Only those two files go in, whatever else the staged root holds. VERSION is
# the one the build generated from the project version (velmute-version.txt in the build
# folder). The control file is control.in beside this script, with the version, the
# architecture and the installed size filled in.
#   classic   architecture iphoneos-arm, installed from /
#   rootless  architecture iphoneos-arm64, installed under /var/jb
# The library must be an arm64 Mach-O (cmake --preset ios builds one, on Linux too; make
# package builds it and runs this). --test-package lets the build machine's own library
# through, for testing the package's layout here, and names the file so that it cannot be
# mistaken for one to install on a phone. Prints the package's path.
# Needs dpkg-deb (1.19 or later) and a POSIX shell toolset: runs on Linux and on macOS.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }
flavour= root= version= out= test_package=0
while [ $# -gt 0 ]; do
  case $1 in
    -h | --help) usage; exit 0 ;;
    --flavour) flavour=$2; shift 2 ;;
    --root) root=$2; shift 2 ;;
    --version) version=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --test-package) test_package=1; shift ;;
    *) echo "make-package.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -n "$root" ] && [ -n "$version" ] && [ -n "$out" ] || { echo "usage: make-package.sh --flavour classic|rootless --root STAGED_ROOT --version VERSION --out DIR [--test-package]" >&2; exit 2; }

case $version in
  [0-9]*) ;;
  *) echo "make-package.sh: '$version' is not a package version (it starts with a digit)" >&2; exit 2 ;;
esac
case $version in
  *[!A-Za-z0-9.+~-]*) echo "make-package.sh: '$version' is not a package version (letters, digits, . + ~ -)" >&2; exit 2 ;;
esac

case $flavour in
  classic) architecture=iphoneos-arm prefix= ;;
  rootless) architecture=iphoneos-arm64 prefix=var/jb/ ;;
  *) echo "make-package.sh: the flavour is classic or rootless, not '$flavour'" >&2; exit 2 ;;
esac

readonly libraries=Library/MobileSubstrate/DynamicLibraries
dylib=$root/$libraries/Velmute.dylib
filter=$root/$libraries/Velmute.plist
for f in "$dylib" "$filter"; do
  [ -f "$f" ] || { echo "make-package.sh: $f is missing: stage the build with cmake --install first" >&2; exit 1; }
done

if [ "$test_package" = 1 ]; then
  name=velmute-TEST-not-for-devices
elif ! reason=$("$here/is-arm64-macho.sh" "$dylib" 2>&1); then
  echo "make-package.sh: refusing to package $dylib for a phone:" >&2
  echo "  $reason" >&2
  echo "  Build the library for the device first: make package does, or cmake --preset ios && cmake --build --preset ios" >&2
  exit 1
else
  name=velmute
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

install -d -m 0755 "$stage/$prefix$libraries"
install -m 0755 "$dylib" "$stage/$prefix$libraries/Velmute.dylib"
install -m 0644 "$filter" "$stage/$prefix$libraries/Velmute.plist"
# Every folder on the way down is a plain 0755 one, whatever the umask.
dir=$stage/$prefix$libraries
while [ "$dir" != "$stage" ]; do chmod 0755 "$dir"; dir=$(dirname "$dir"); done
chmod 0755 "$stage"

installed_kib=$(du -sk "$stage" | cut -f1)
install -d -m 0755 "$stage/DEBIAN"
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" -e "s/@INSTALLED_SIZE@/$installed_kib/" \
  "$here/control.in" > "$stage/DEBIAN/control"
chmod 0644 "$stage/DEBIAN/control"

mkdir -p "$out"
deb=$out/${name}_${version}_${architecture}.deb
# gzip: the package managers of older jailbreaks cannot unpack xz or zstd.
dpkg-deb --root-owner-group -Zgzip --build "$stage" "$deb" > /dev/null
echo "$deb"
