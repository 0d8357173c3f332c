#!/usr/bin/env bash
# is-arm64-macho.sh FILE: succeeds when FILE is a Mach-O library a 64-bit ARM device can
# load: a thin arm64 Mach-O, or a universal (fat) file with an arm64 slice. Reads the
# headers' bytes itself, so no Apple tools are needed.
set -euo pipefail

file=$1
readonly CPU_TYPE_ARM64=0100000c

# hex BYTES... : the named bytes of the file (offset, count) as lowercase hex, no spaces.
hex() { od -An -v -tx1 -j "$1" -N "$2" -- "$file" | tr -d ' \n'; }
# The four bytes at an offset, read as a little- or big-endian 32-bit number.
le32() { local b; b=$(hex "$1" 4); echo "${b:6:2}${b:4:2}${b:2:2}${b:0:2}"; }
be32() { hex "$1" 4; }

[ -f "$file" ] || { echo "$file: no such file" >&2; exit 1; }
size=$(wc -c < "$file" | tr -d " ")
[ "$size" -ge 8 ] || { echo "$file: too short to be a Mach-O file" >&2; exit 1; }

case $(be32 0) in
  cffaedfe) # MH_MAGIC_64 as written by a little-endian arm64 toolchain
    cpu=$(le32 4)
    [ "$cpu" = "$CPU_TYPE_ARM64" ] && exit 0
    echo "$file: a 64-bit Mach-O file for CPU type 0x$cpu, not arm64" >&2
    exit 1 ;;
  cafebabe | cafebabf) # FAT_MAGIC / FAT_MAGIC_64: big-endian header, then one entry per slice
    if [ "$(be32 0)" = cafebabe ]; then entry=20; else entry=32; fi
    count=$((16#$(be32 4)))
    # Java class files share the magic; a real universal file has only a few slices.
    if [ "$count" -lt 1 ] || [ "$count" -gt 16 ] || [ "$size" -lt $((8 + count * entry)) ]; then
      echo "$file: not a universal Mach-O file" >&2
      exit 1
    fi
    for ((i = 0; i < count; i++)); do
      [ "$(be32 $((8 + i * entry)))" = "$CPU_TYPE_ARM64" ] && exit 0
    done
    echo "$file: a universal Mach-O file without an arm64 slice" >&2
    exit 1 ;;
  feedface | cefaedfe | feedfacf)
    echo "$file: a 32-bit or big-endian Mach-O file, not arm64" >&2
    exit 1 ;;
  *)
    echo "$file: not a Mach-O file (it starts with 0x$(be32 0))" >&2
    exit 1 ;;
esac
