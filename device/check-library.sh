#!/usr/bin/env bash
# check-library.sh LIBRARY [STUBS_DIR]
#
# Reads the device library as a phone's loader will, with the LLVM tools, and refuses it,
# naming each fault, unless it is:
#   - a thin arm64 Mach-O library (not arm64e, not universal)
#   - for iOS 8.0 and later, exactly
#   - named @rpath/Velmute.dylib
#   - linked to libobjc, libc++, libSystem and (only if used) Foundation, and nothing else
#   - free of thread-local variables (iOS 8's loader has no support for them)
#   - code-signed
#   - exporting nothing (the tweak loader opens it by path; its initialiser runs from its list)
#   - bound, import by import, to one of those libraries (two-level namespace) and, given
#     STUBS_DIR, to a name that library's stub lists
#   - taking nothing from libc++ that iOS 8's lacks (tests/libcxx/device-symbols.sh)
# The LLVM tools are found on PATH or in /usr/lib/llvm-14/bin ($VELMUTE_LLVM_BIN for another).
set -uo pipefail

library=$1 stubs=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
readonly INSTALL_NAME=@rpath/Velmute.dylib
readonly -A LIBRARIES=(
  [/usr/lib/libobjc.A.dylib]=libobjc.tbd
  [/usr/lib/libc++.1.dylib]=libc++.tbd
  [/usr/lib/libSystem.B.dylib]=libSystem.tbd
  [/System/Library/Frameworks/Foundation.framework/Foundation]=Foundation.framework/Foundation.tbd
)
# The short names llvm-nm gives each of them, as in "(from libc++)".
readonly -A STUB_OF=([libobjc]=libobjc.tbd [libc++]=libc++.tbd [libSystem]=libSystem.tbd
  [Foundation]=Foundation.framework/Foundation.tbd)
readonly REQUIRED="/usr/lib/libobjc.A.dylib /usr/lib/libc++.1.dylib /usr/lib/libSystem.B.dylib"

PATH=$PATH:${VELMUTE_LLVM_BIN:-/usr/lib/llvm-14/bin}
tool() {
  local name
  for name in "$1" "$1-14"; do
    command -v "$name" > /dev/null && { echo "$name"; return; }
  done
  echo "check-library.sh: $1 is not installed; install it with: sudo apt-get install -y llvm" >&2
  exit 2
}
otool=$(tool llvm-otool) nm=$(tool llvm-nm) objdump=$(tool llvm-objdump)

faults=()
fault() { faults+=("$*"); }

[ -f "$library" ] || { echo "check-library.sh: $library: no such file" >&2; exit 1; }
magic=$(od -An -tx1 -N4 -- "$library" | tr -d ' \n')
case $magic in
  cffaedfe) ;;
  cafebabe | cafebabf) fault "a universal file: the package holds the arm64 library alone" ;;
  *) fault "not a 64-bit Mach-O file (it starts with 0x$magic)" ;;
esac
if [ ${#faults[@]} -gt 0 ]; then
  echo "$library is not a library for a phone:" >&2
  printf '  %s\n' "${faults[@]}" >&2
  exit 1
fi

header=$("$otool" -hv "$library" | tail -n 1)
read -r _ cputype cpusubtype _ filetype _ _ flags <<<"$header"
[ "$cputype $cpusubtype" = "ARM64 ALL" ] || fault "built for $cputype $cpusubtype, not arm64 (arm64e needs pointer signing we do not do)"
[ "$filetype" = DYLIB ] || fault "a $filetype file, not a library"
[[ " $flags " == *" TWOLEVEL "* ]] || fault "not two-level: its imports name no library"
[[ " $flags " != *" HAS_TLV_DESCRIPTORS "* ]] || fault "has thread-local variables, which iOS 8's loader cannot set up"

commands=$("$otool" -l "$library")
# field COMMAND KEY: the KEY lines' values of every load command COMMAND.
field() {
  awk -v cmd="$1" -v key="$2" '
    $1 == "cmd" { current = $2 }
    current == cmd && $1 == key { $1 = ""; sub(/^ /, ""); sub(/ \(offset [0-9]+\)$/, ""); print }' <<<"$commands"
}

minimum=$(field LC_VERSION_MIN_IPHONEOS version)
if [ -z "$minimum" ]; then
  platform=$(field LC_BUILD_VERSION platform)
  minimum=$(field LC_BUILD_VERSION minos)
  [ -n "$platform" ] || fault "names no minimum OS"
  [ -z "$platform" ] || [[ $platform == @(2|ios|IOS) ]] || fault "built for platform $platform, not iOS"
fi
[ -z "$minimum" ] || [ "$minimum" = 8.0 ] || fault "needs iOS $minimum, not 8.0"

name=$(field LC_ID_DYLIB name)
[ "$name" = "$INSTALL_NAME" ] || fault "its install name is '${name:-none}', not $INSTALL_NAME"

linked=$(field LC_LOAD_DYLIB name)
for kind in LC_LOAD_WEAK_DYLIB LC_REEXPORT_DYLIB LC_LAZY_LOAD_DYLIB LC_LOAD_UPWARD_DYLIB; do
  while read -r other; do
    [ -z "$other" ] || fault "links $other by $kind; only plain links to the phone's own libraries"
  done <<<"$(field $kind name)"
done
while read -r dylib; do
  [ -z "$dylib" ] || [ -n "${LIBRARIES[$dylib]:-}" ] || fault "links $dylib, which is none of the phone's libraries it may use"
done <<<"$linked"
for dylib in $REQUIRED; do
  grep -qxF "$dylib" <<<"$linked" || fault "does not link $dylib"
done
grep -q "^ *cmd LC_CODE_SIGNATURE$" <<<"$commands" || fault "has no code signature (link with -adhoc_codesign)"

sections=$("$objdump" --macho --section-headers "$library" | awk '{print $2}')
for section in __thread_vars __thread_data __thread_bss; do
  grep -qxF $section <<<"$sections" && fault "has a $section section: thread-local variables, which iOS 8's loader cannot set up"
done

exported=$("$nm" --extern-only --defined-only "$library" | awk '{print $NF}')
if [ -n "$exported" ]; then
  fault "exports $(wc -l <<<"$exported") symbols, as $(head -n 3 <<<"$exported" | paste -sd, - | sed 's/,/, /g')"
fi

# Each import as llvm-nm -m shows it: "(undefined) external NAME (from LIBRARY)". A library
# whose imports cannot be read is not known to have only those its stubs list.
if ! imports=$("$nm" -m --undefined-only "$library" 2>&1); then
  fault "its imports could not be read: $(head -n 1 <<<"$imports")"
  imports=""
fi
while read -r line; do
  [ -z "$line" ] && continue
  symbol=$(sed -E 's/^.*\(undefined\) (weak )?external ([^ ]+).*$/\2/' <<<"$line")
  from=$(sed -nE 's/^.*\(from ([^)]+)\)$/\1/p' <<<"$line")
  if [ -z "$from" ]; then
    fault "imports $symbol from no library ($(sed -nE 's/^.*\((dynamically looked up|[^)]*)\)$/\1/p' <<<"$line"))"
    continue
  fi
  [ -n "$stubs" ] || continue
  stub=${STUB_OF[$from]:-}
  if [ -z "$stub" ] || [ ! -f "$stubs/$stub" ]; then
    fault "imports $symbol from $from, which has no stub"
  elif ! tr -s ' ,[]' '\n' < "$stubs/$stub" | grep -qxF -- "$symbol"; then
    fault "imports $symbol from $from, whose stub does not list it"
  fi
done < <(grep "(undefined)" <<<"$imports")

if ! newer=$(LLVM_NM=$nm bash "$here/../tests/libcxx/device-symbols.sh" "$library" 2>&1); then
  needs=$(grep '^needs' <<<"$newer" || true)
  if [ -z "$needs" ]; then
    # It stopped before naming anything: the library is not known to be free of them.
    fault "the libc++ check could not read it: $newer"
  fi
  while read -r line; do [ -z "$line" ] || fault "$line"; done <<<"$needs"
fi

if [ ${#faults[@]} -gt 0 ]; then
  echo "$library is not a library for a phone:" >&2
  printf '  %s\n' "${faults[@]}" >&2
  exit 1
fi
echo "$library: arm64, iOS 8.0, $INSTALL_NAME, links $(wc -l <<<"$linked") of the phone's libraries, signed, exports nothing, every import bound"
