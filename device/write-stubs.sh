#!/usr/bin/env bash
# write-stubs.sh PROBE HEADERS OUT_DIR LLVM_NM LLVM_CXXFILT DEVICE_SYMBOLS_CHECK
#
# Writes the text stubs (.tbd) the device library links against, from what it imports:
# PROBE is the library linked once with its imports left open. Each import is bound to the
# phone's library that exports it, and only if Apple's public headers say so (HEADERS: the
# folder fetch-apple-headers.sh made):
#   libSystem   exported by libSystem (its export list) and declared in the C headers, or
#               one of the few names the compiler and linker emit themselves
#   libobjc     declared in the Objective-C runtime's headers
#   libc++      a C++ name of the standard library or its ABI, none of them newer than
#               iOS 8 (DEVICE_SYMBOLS_CHECK)
#   Foundation  the names in FOUNDATION below (the package holds no Foundation headers)
# Any other import is one the phone lacks: it is named and nothing is written, so the build
# stops here rather than the phone's loader at load time.
set -euo pipefail

probe=$1 headers=$2 out=$3 nm=$4 cxxfilt=$5 device_symbols=$6
include=$headers/iPhoneOS-headers/usr/include

# Foundation's C functions the library calls, each with the header that declares it and the
# iOS version it came with. Added to only by hand, after reading that header.
readonly FOUNDATION='
_NSLog Foundation/NSObjCRuntime.h 2.0
'
# Emitted by the compiler or the linker, never declared: the stack protector, static
# destructors' registration, unwinding, lazy binding.
readonly EMITTED="___stack_chk_fail ___stack_chk_guard ___cxa_atexit __Unwind_Resume dyld_stub_binder"

system_exports=$(tr -s ' ,[]\n' '\n' < "$headers/libSystem.tbd" | grep -E '^(_|dyld_stub_binder$)' | sort -u)
# Declared: the name as a function, an array or a variable in a declaration, not in a comment.
declared() { grep -rqE -- "(^|[^A-Za-z0-9_])$2[[:space:]]*[([;]" "$1"; }

imports=$("$nm" --undefined-only "$probe" | sort -u)
system=() objc=() cxx=() foundation=() lacking=()
for symbol in $imports; do
  name=${symbol#_}
  if grep -q "^$symbol " <<<"$FOUNDATION"; then
    foundation+=("$symbol")
  elif [[ $symbol == __Z* || $symbol == ___cxa_* && $symbol != ___cxa_atexit || $symbol == ___gxx_personality_v0 ]]; then
    cxx+=("$symbol")
  elif grep -qxF -- "$symbol" <<<"$system_exports" &&
    { [[ " $EMITTED " == *" $symbol "* ]] || declared "$include" "$name"; }; then
    system+=("$symbol")
  elif [[ $symbol != dyld_stub_binder ]] && declared "$include/objc" "$name"; then
    objc+=("$symbol")
  else
    lacking+=("$symbol")
  fi
done

# The C++ names: the standard library's own or its ABI's (and none newer than iOS 8, below).
if [ ${#cxx[@]} -gt 0 ]; then
  while read -r readable; do
    case $readable in
      std::* | "typeinfo for std::"* | "vtable for std::"* | "typeinfo for __cxxabiv1::"* | \
        "vtable for __cxxabiv1::"* | "operator new"* | "operator delete"* | ___cxa_* | ___gxx_personality_v0) ;;
      *) lacking+=("$readable (not the C++ library's)") ;;
    esac
  done < <(printf '%s\n' "${cxx[@]}" | "$cxxfilt" -_)
fi

if [ ${#lacking[@]} -gt 0 ]; then
  echo "device build: $probe imports what the phone's libraries do not export, by Apple's public headers:" >&2
  printf '  %s\n' "${lacking[@]}" >&2
  exit 1
fi
if ! newer=$(LLVM_NM=$nm bash "$device_symbols" "$probe" 2>&1); then
  echo "device build: $newer" >&2
  exit 1
fi

# stub FILE INSTALL_NAME SYMBOL...
stub() {
  local file=$1 install_name=$2
  shift 2
  mkdir -p "$(dirname "$file")"
  {
    echo "--- !tapi-tbd"
    echo "tbd-version: 4"
    echo "targets: [ arm64-ios ]"
    echo "install-name: '$install_name'"
    if [ $# -gt 0 ]; then
      echo "exports:"
      echo "  - targets: [ arm64-ios ]"
      echo "    symbols: [ $(printf '%s, ' "$@" | sed 's/, $//') ]"
    fi
    echo "..."
  } > "$file.new"
  mv "$file.new" "$file"
}
stub "$out/libSystem.tbd" /usr/lib/libSystem.B.dylib "${system[@]}"
stub "$out/libobjc.tbd" /usr/lib/libobjc.A.dylib "${objc[@]}"
stub "$out/libc++.tbd" /usr/lib/libc++.1.dylib "${cxx[@]}"
stub "$out/Foundation.framework/Foundation.tbd" /System/Library/Frameworks/Foundation.framework/Foundation "${foundation[@]}"
echo "stubs: ${#system[@]} from libSystem, ${#objc[@]} from libobjc, ${#cxx[@]} from libc++, ${#foundation[@]} from Foundation"
