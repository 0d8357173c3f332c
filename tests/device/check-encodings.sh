#!/bin/bash
# Reads the encoding probe's object file (EncodingProbe.mm, compiled for the phone) with the
# LLVM tools and compares, row by row, clang's @encode with the binding's derived encoding,
# and clang's global block with ours: its flags, its descriptor's words, its signature and
# its layout. Each difference is one line on standard error; any difference fails.
#   check-encodings.sh <llvm-objdump> <llvm-nm> <probe object>
set -euo pipefail
objdump=$1 nm=$2 object=$3
[[ -f $object ]] || { echo "check-encodings: no object file at $object" >&2; exit 1; }

{
  echo "== symbols"; "$nm" "$object"
  echo "== sections"; "$objdump" -h "$object"
  echo "== contents"; "$objdump" -s "$object"
  echo "== relocations"; "$objdump" -r "$object"
} | awk -v object="$object" '
function number(hex,   i, n) {
  n = 0; hex = tolower(hex)
  for (i = 1; i <= length(hex); i++) n = n * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
  return n
}
# The NUL-terminated text at `at`.
function text(at,   s) {
  s = ""
  while ((at in bytes) && bytes[at] != 0) { s = s ((bytes[at] >= 32 && bytes[at] < 127) ? glyph[bytes[at]] : "?"); at++ }
  return s
}
function word(at, size,   i, n) {  # little-endian
  n = 0
  for (i = size - 1; i >= 0; i--) n = n * 256 + bytes[at + i]
  return n
}
function address(name) {
  if (!(name in symbols)) { print "check-encodings: " object " has no symbol " name >"/dev/stderr"; failed = 1; return -1 }
  return symbols[name]
}
# What a pointer-sized slot holds: the symbol it is relocated to, or its value.
function slot(at) { return (at in relocated) ? "&" relocated[at] : word(at, 8) }
# The C string a relocated slot points to, or "(none)".
function pointee(at) { return (at in relocated && relocated[at] in symbols) ? text(symbols[relocated[at]]) : "(none)" }
function differ(what, clang, ours) {
  if (clang != ours) { print "check-encodings: " what ": clang emits " clang ", ours is " ours >"/dev/stderr"; failed = 1 }
}
BEGIN { for (i = 32; i < 127; i++) glyph[i] = sprintf("%c", i) }
/^== / { part = $2; next }
part == "symbols" && NF == 3 { symbols[$3] = number($1); symbolAt[number($1)] = $3 }
part == "sections" && $1 ~ /^[0-9]+$/ && NF >= 4 {
  if ($2 in vma) duplicate[$2] = 1
  vma[$2] = number($4); size[$2] = number($3); order[++sections] = $2
}
part == "contents" && /^Contents of section / { next }
part == "contents" && /^ [0-9a-f]+ / {
  at = number($1)
  for (f = 2; f <= 5 && f <= NF; f++) {
    if ($f !~ /^[0-9a-f]+$/ || length($f) % 2) break
    for (k = 1; k < length($f); k += 2) bytes[at++] = number(substr($f, k, 2))
  }
}
part == "relocations" && /^RELOCATION RECORDS FOR \[/ {
  section = $4; gsub(/[\[\]:]/, "", section)
  if (section in duplicate) { print "check-encodings: two sections named " section " carry relocations" >"/dev/stderr"; failed = 1 }
  next
}
part == "relocations" && NF == 3 && $1 ~ /^[0-9a-f]+$/ { relocated[vma[section] + number($1)] = $3 }
END {
  # The table: rows of the type (64 bytes), clang'"'"'s encoding and ours (128 bytes each).
  table = address("_velmute_encodings")
  rows = int(size["__velmute_enc"] / 320)
  if (rows == 0) { print "check-encodings: " object " holds no encodings" >"/dev/stderr"; failed = 1 }
  for (r = 0; r < rows; r++) {
    row = table + r * 320
    differ("@encode(" text(row) ")", text(row + 64), text(row + 192))
  }
  # The blocks: clang'"'"'s literal and the descriptor it points to, beside ours.
  literal = address("___block_literal_global")
  differ("the block'"'"'s isa", slot(literal), "&__NSConcreteGlobalBlock")
  differ("the block'"'"'s flags", sprintf("0x%08x", word(literal + 8, 4)), sprintf("0x%08x", word(address("_velmute_block_flags"), 4)))
  described = substr(slot(literal + 24), 2)
  descriptor = address(described)
  ours = address("_velmute_block_descriptor")
  # What clang emits for the descriptor runs to the next symbol of its section.
  end = descriptor + 1
  while (!(end in symbolAt) && end < descriptor + 256) end++
  differ("the descriptor'"'"'s size in bytes", end - descriptor, word(address("_velmute_block_descriptor_size"), 8))
  differ("the descriptor'"'"'s reserved word", word(descriptor, 8), word(ours, 8))
  differ("the block'"'"'s size", word(descriptor + 8, 8), word(address("_velmute_block_size"), 8))
  differ("the descriptor'"'"'s size word", word(descriptor + 8, 8), word(ours + 8, 8))
  differ("the block'"'"'s signature", pointee(descriptor + 16), pointee(ours + 16))
  if (end - descriptor >= 32 && word(address("_velmute_block_descriptor_size"), 8) >= 32) differ("the descriptor'"'"'s layout word", slot(descriptor + 24), slot(ours + 24))
  if (failed) exit 1
  printf "check-encodings: %d encodings and the global block as clang emits them for the phone\n", rows
}'
