#!/usr/bin/env bash
# device-package-test.sh SOURCE_DIR BUILD_DIR WORK_DIR VERSION
#
# Both packages made from the device build, as make package makes them, pass the package
# check: dpkg-deb opens each, and the library inside is checked as a phone's loader reads it.
# A package whose library is not the phone's is refused by that check.
set -uo pipefail
source=$1 build=$2 work=$3 version=$4
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/stage" > /dev/null || { echo "FAIL: cmake --install $build" >&2; exit 1; }
for flavour in classic rootless; do
  if ! deb=$(bash "$source/packaging/make-package.sh" --flavour $flavour --root "$work/stage" --version "$version" --out "$work/packages"); then
    fail "$flavour: no package"
    continue
  fi
  bash "$source/packaging/check-package.sh" "$deb" || fail "$flavour: the package check refused it"
done

# A package of the right shape around a library built for another loader is refused.
libraries=Library/MobileSubstrate/DynamicLibraries
mkdir -p "$work/wrong/DEBIAN" "$work/wrong/$libraries"
printf 'Package: com.velmute.velmute\nVersion: %s\nArchitecture: iphoneos-arm\nMaintainer: m <m@velmute.invalid>\nDescription: d\n' "$version" \
  > "$work/wrong/DEBIAN/control"
cp "$build/device/libvelmute_import_probe.dylib" "$work/wrong/$libraries/Velmute.dylib"
cp "$source/packaging/Velmute.plist" "$work/wrong/$libraries/"
dpkg-deb --root-owner-group -Zgzip --build "$work/wrong" "$work/wrong.deb" > /dev/null
if bash "$source/packaging/check-package.sh" "$work/wrong.deb" 2> "$work/wrong.err"; then
  fail "a package whose library imports from no library passed"
fi
grep -qF "from no library (dynamically looked up)" "$work/wrong.err" || fail "the refusal does not say why: $(cat "$work/wrong.err")"

[ "$failures" = 0 ] && echo "both packages from the device build pass the package check"
exit $((failures > 0))
