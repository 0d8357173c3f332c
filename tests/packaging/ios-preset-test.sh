#!/usr/bin/env bash
# ios-preset-test.sh SOURCE_DIR WORK_DIR
#
# `cmake --preset ios` on a machine without Apple's toolchain (this one) stops with the
# sentence that says what it needs, as its last error, and none of CMake's own.
set -uo pipefail
source=$1 work=$2
rm -rf "$work"
fail() { echo "FAIL: $*" >&2; echo "--- cmake said:" >&2; cat "$work.log" >&2; exit 1; }

(cd "$source" && cmake --preset ios -B "$work") > "$work.log" 2>&1 && fail "cmake --preset ios configured"
tr -s ' \n' ' ' < "$work.log" > "$work.flat"
grep -qF "The device build needs a Mac with Xcode and its iOS SDK, and this machine runs Linux." "$work.flat" ||
  fail "no sentence saying a Mac with Xcode is needed"
grep -qF "is not an iOS SDK" "$work.log" && fail "CMake's own error is still there"
errors=$(grep -c "Error" "$work.log")
[ "$errors" -eq 1 ] || fail "$errors errors, not one"
last=$(grep -v '^--\|^$\|^ \|^Preset CMake variables:\|^Call Stack' "$work.log" | tail -n 1)
[[ $last == "CMake Error at cmake/DeviceBuildCheck.cmake"* ]] || fail "the last error is another: $last"
echo "cmake --preset ios says a Mac with Xcode is needed"
