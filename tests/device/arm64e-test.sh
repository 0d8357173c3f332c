#!/usr/bin/env bash
# arm64e-test.sh CXX SYSROOT SOURCE_DIR WORK_DIR
#
# The binding's platform header compiles for arm64 and refuses arm64e, where the blocks it
# builds by hand would need signed code pointers.
set -uo pipefail
cxx=$1 sysroot=$2 source=$3 work=$4
mkdir -p "$work"
echo '#include "objc/Runtime.hpp"' > "$work/runtime.cpp"
compile() {
  "$cxx" -target "$1" -isysroot "$sysroot" -stdlib=libc++ -std=c++20 -I"$source" -fsyntax-only "$work/runtime.cpp" 2>&1
}
failures=0
log=$(compile arm64-apple-ios8.0) || { echo "FAIL: arm64 is refused: $log" >&2; failures=1; }
if log=$(compile arm64e-apple-ios14.0); then
  echo "FAIL: arm64e compiles" >&2
  failures=1
elif ! grep -qF "Velmute builds for arm64 Apple targets only (not arm64e)" <<< "$log"; then
  echo "FAIL: arm64e is refused for another reason: $log" >&2
  failures=1
fi
exit $failures
