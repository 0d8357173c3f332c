#!/usr/bin/env bash
# check-fixtures-test.sh SOURCE_DIR WORK_DIR CLANGXX SYSROOT LD64
#
# The checks of the device library and of its imports, each shown refusing a library built
# wrongly in one way, beside one built as ours is, which passes:
#   - device/check-library.sh on small libraries linked with the device toolchain
#   - device/write-stubs.sh on an import no public header declares and on a newer libc++
#   - the compiler itself on a runtime function newer than iOS 8
set -uo pipefail
source=$1 work=$2 clangxx=$3 sysroot=$4 ld64=$5
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check=$source/device/check-library.sh
headers=$(dirname "$sysroot")
PATH=$PATH:${VELMUTE_LLVM_BIN:-/usr/lib/llvm-14/bin}
nm=$(command -v llvm-nm || command -v llvm-nm-14)
cxxfilt=$(command -v llvm-cxxfilt || command -v llvm-cxxfilt-14)

# A library as ours is: the runtime, the C++ library and the C library, nothing exported.
cat > "$work/good.cpp" <<'EOF'
#include <objc/runtime.h>
#include <cstring>
#include <string>
namespace {
__attribute__((constructor)) void load() {
  const std::string name = "NSObject";
  (void)objc_getClass(name.c_str());
  (void)strlen(name.c_str());
}
}  // namespace
EOF
cat > "$work/missing.cpp" <<'EOF'
extern "C" int velmute_fixture_absent();
namespace {
__attribute__((constructor)) void load() { (void)velmute_fixture_absent(); }
}  // namespace
EOF
cat > "$work/thread-local.cpp" <<'EOF'
namespace {
thread_local int calls;
__attribute__((constructor)) void load() { ++calls; }
}  // namespace
EOF
cat > "$work/exported.cpp" <<'EOF'
__attribute__((visibility("default"))) int velmuteFixtureExported() { return 1; }
EOF
cat > "$work/newer-runtime.cpp" <<'EOF'
#include <objc/runtime.h>
namespace {
BOOL hook(const char*, Class*) { return NO; }
__attribute__((constructor)) void load() { objc_setHook_getClass(hook, nullptr); }
}  // namespace
EOF

# compile NAME [FLAGS...]: NAME.o for arm64 iOS 8 (flags may change the target).
compile() {
  local name=$1
  shift
  "$clangxx" --target=arm64-apple-ios8.0 -isysroot "$sysroot" -stdlib=libc++ -std=c++20 -fvisibility=hidden \
    -Werror=unguarded-availability "$@" -c "$work/${name%%+*}.cpp" -o "$work/$name.o"
}
# stubs NAME: text stubs listing whatever NAME.o imports (C++ names from libc++, the runtime's
# from libobjc, the rest from libSystem), so that only what a fixture does wrong is wrong; the
# import no library has is listed only in a stub that has drifted (NAME+drifted).
stubs() {
  local dir=$work/$1.stubs
  mkdir -p "$dir"
  local imports system=dyld_stub_binder objc= cxx=
  imports=$("$nm" --undefined-only "$work/$1.o")
  for symbol in $imports; do
    case $symbol in
      __Z* | ___cxa_* | ___gxx_*) cxx+="$symbol, " ;;
      _objc_* | _class_* | _sel_*) objc+="$symbol, " ;;
      _velmute_fixture_absent) [[ $1 == *+drifted ]] && system+=", $symbol" ;;
      *) system+=", $symbol" ;;
    esac
  done
  for library in "libSystem B:$system" "libobjc A:$objc _objc_getClass" "libc++ 1:$cxx __ZdlPv"; do
    local file=${library%% *} rest=${library#* }
    printf -- "--- !tapi-tbd\ntbd-version: 4\ntargets: [ arm64-ios, arm64e-ios ]\ninstall-name: '/usr/lib/%s.%s.dylib'\nexports:\n  - targets: [ arm64-ios, arm64e-ios ]\n    symbols: [ %s ]\n...\n" \
      "$file" "${rest%%:*}" "${rest#*:}" > "$dir/$file.tbd"
  done
  printf -- "--- !tapi-tbd\ntbd-version: 4\ntargets: [ arm64-ios, arm64e-ios ]\ninstall-name: '/usr/lib/libz.1.dylib'\nexports:\n  - targets: [ arm64-ios, arm64e-ios ]\n    symbols: [ _zlibVersion ]\n...\n" > "$dir/libz.tbd"
}
# link NAME [FLAGS...]: NAME.dylib from NAME.o, linked as the device build links ours unless
# the flags say otherwise.
link() {
  local name=$1
  shift
  "$clangxx" --target=arm64-apple-ios8.0 -isysroot "$sysroot" -stdlib=libc++ -dynamiclib \
    --ld-path="$ld64" -mlinker-version=705 -L"$work/$name.stubs" -lobjc \
    -install_name @rpath/Velmute.dylib "$work/$name.o" -o "$work/$name.dylib" "$@"
}
readonly SIGNED="-Wl,-adhoc_codesign"
readonly HIDDEN="-Wl,-unexported_symbols_list,$source/device/unexported.txt"

# name | how it is built (after "compile" and "link") | the fixture whose stubs it is checked
# against, if any | what the check says, or "accept"
while IFS='|' read -r name compile_flags link_flags against expected; do
  base=${name%%+*}
  if ! compile "$name" $compile_flags 2> "$work/$name.compile"; then
    fail "$name: did not compile: $(cat "$work/$name.compile")"
    continue
  fi
  stubs "$name"
  # shellcheck disable=SC2086 # the table's flags are words
  if ! link "$name" $link_flags 2> "$work/$name.link"; then
    fail "$name: did not link: $(cat "$work/$name.link")"
    continue
  fi
  if [[ $name == *+arm64e ]]; then
    # The arm64e subtype in the header; everything else as linked.
    printf '\x02\x00\x00\x00' | dd of="$work/$name.dylib" bs=1 seek=8 conv=notrunc status=none
  fi
  [ -z "$against" ] || against=$work/$against.stubs
  if bash "$check" "$work/$name.dylib" ${against:+"$against"} > "$work/$name.out" 2>&1; then got=accept; else got=refuse; fi
  if [ "$expected" = accept ]; then
    [ "$got" = accept ] || fail "$name: refused: $(cat "$work/$name.out")"
  elif [ "$got" = accept ]; then
    fail "$name ($base built wrongly): let through"
  elif ! grep -qF -- "$expected" "$work/$name.out"; then
    fail "$name: refused without '$expected': $(cat "$work/$name.out")"
  fi
done <<TABLE
good|| $SIGNED $HIDDEN|good|accept
missing|| $SIGNED $HIDDEN -Wl,-undefined,dynamic_lookup||imports _velmute_fixture_absent from no library (dynamically looked up)
missing+drifted|| $SIGNED $HIDDEN|missing|imports _velmute_fixture_absent from libSystem, whose stub does not list it
thread-local|--target=arm64-apple-ios9.0| $SIGNED $HIDDEN||thread-local variables, which iOS 8's loader cannot set up
exported|| $SIGNED||exports 1 symbols, as __Z22velmuteFixtureExportedv
good+unsigned|| $HIDDEN -Wl,-no_adhoc_codesign||has no code signature
good+newer|| $SIGNED $HIDDEN --target=arm64-apple-ios12.0||needs iOS 12.0, not 8.0
good+named|| $SIGNED $HIDDEN -Wl,-install_name,/usr/lib/Velmute.dylib||its install name is '/usr/lib/Velmute.dylib', not @rpath/Velmute.dylib
good+zlib|| $SIGNED $HIDDEN -lz -Wl,-u,_zlibVersion||links /usr/lib/libz.1.dylib, which is none of the phone's libraries it may use
good+flat|| $SIGNED $HIDDEN -Wl,-flat_namespace||not two-level
good+arm64e|| $SIGNED $HIDDEN||built for ARM64 E, not arm64
TABLE

# A libc++ check that cannot read the library (its llvm-nm fails) gives no answer, which is
# no clean one: the library is refused, saying so.
mkdir -p "$work/failing-nm"
printf '#!/bin/sh\ncase " $* " in *" -C "*) echo "llvm-nm: cannot read it" >&2; exit 1 ;; esac\nexec "%s" "$@"\n' "$nm" \
  > "$work/failing-nm/llvm-nm" && chmod +x "$work/failing-nm/llvm-nm"
if PATH=$work/failing-nm:$PATH bash "$check" "$work/good.dylib" "$work/good.stubs" > "$work/failing-nm.out" 2>&1; then
  fail "good, its libc++ check unable to read it: let through"
elif ! grep -qF "the libc++ check could not read it: llvm-nm: cannot read it" "$work/failing-nm.out"; then
  fail "good, its libc++ check unable to read it: refused without saying so: $(cat "$work/failing-nm.out")"
fi
# Nor is a library whose list of imports cannot be read known to import only what its stubs list.
mkdir -p "$work/failing-imports-nm"
printf '#!/bin/sh\ncase " $* " in *" -m --undefined-only "*) echo "llvm-nm: cannot read it" >&2; exit 1 ;; esac\nexec "%s" "$@"\n' \
  "$nm" > "$work/failing-imports-nm/llvm-nm" && chmod +x "$work/failing-imports-nm/llvm-nm"
if PATH=$work/failing-imports-nm:$PATH bash "$check" "$work/good.dylib" "$work/good.stubs" > "$work/failing-imports-nm.out" 2>&1; then
  fail "good, its imports unreadable: let through"
elif ! grep -qF "its imports could not be read: llvm-nm: cannot read it" "$work/failing-imports-nm.out"; then
  fail "good, its imports unreadable: refused without saying so: $(cat "$work/failing-imports-nm.out")"
fi

# A newer libc++ in an iOS 8 library gets past the compiler only with its availability
# markup turned off; the check still refuses it, naming the iOS versions.
if compile newer-libcxx -D_LIBCPP_DISABLE_AVAILABILITY -x c++ "$source/tests/libcxx/NewerLibcxxFixture.cpp" -o "$work/newer-libcxx.o" 2> "$work/newer-libcxx.compile" ||
  "$clangxx" --target=arm64-apple-ios8.0 -isysroot "$sysroot" -stdlib=libc++ -std=c++20 -D_LIBCPP_DISABLE_AVAILABILITY \
    -c "$source/tests/libcxx/NewerLibcxxFixture.cpp" -o "$work/newer-libcxx.o" 2> "$work/newer-libcxx.compile"; then
  stubs newer-libcxx
  if link newer-libcxx "$SIGNED" "$HIDDEN" 2> "$work/newer-libcxx.link"; then
    bash "$check" "$work/newer-libcxx.dylib" > "$work/newer-libcxx.out" 2>&1 && fail "newer-libcxx: let through"
    for expected in "needs iOS 10 (std::shared_mutex" "needs iOS 11 (std::optional::value"; do
      grep -qF "$expected" "$work/newer-libcxx.out" || fail "newer-libcxx: no '$expected' in: $(cat "$work/newer-libcxx.out")"
    done
    # The stubs are never written for it.
    if bash "$source/device/write-stubs.sh" "$work/newer-libcxx.dylib" "$headers" "$work/newer-libcxx.written" \
      "$nm" "$cxxfilt" "$source/tests/libcxx/device-symbols.sh" > /dev/null 2> "$work/newer-libcxx.stubs.err"; then
      fail "write-stubs.sh wrote stubs for a newer libc++"
    fi
    grep -qF "needs iOS 10 (std::shared_mutex" "$work/newer-libcxx.stubs.err" ||
      fail "write-stubs.sh refused a newer libc++ without naming it: $(cat "$work/newer-libcxx.stubs.err")"
    [ ! -e "$work/newer-libcxx.written" ] || fail "write-stubs.sh left stubs for a newer libc++"
  else
    fail "newer-libcxx: did not link: $(cat "$work/newer-libcxx.link")"
  fi
else
  fail "newer-libcxx: did not compile: $(cat "$work/newer-libcxx.compile")"
fi

# An import no public header declares is never put in a stub: the build stops there.
if bash "$source/device/write-stubs.sh" "$work/missing.dylib" "$headers" "$work/missing.written" \
  "$nm" "$cxxfilt" "$source/tests/libcxx/device-symbols.sh" > /dev/null 2> "$work/missing.stubs.err"; then
  fail "write-stubs.sh wrote stubs for an import the phone lacks"
fi
grep -qF "imports what the phone's libraries do not export" "$work/missing.stubs.err" &&
  grep -qE "^  _velmute_fixture_absent$" "$work/missing.stubs.err" ||
  fail "write-stubs.sh did not name the import the phone lacks: $(cat "$work/missing.stubs.err")"
[ ! -e "$work/missing.written" ] || fail "write-stubs.sh left stubs for an import the phone lacks"

# A runtime function newer than iOS 8 does not compile for it.
if compile newer-runtime 2> "$work/newer-runtime.compile"; then
  fail "objc_setHook_getClass (iOS 12.2) compiled for iOS 8"
fi
grep -qF "'objc_setHook_getClass' is only available on iOS 12.2 or newer" "$work/newer-runtime.compile" ||
  fail "the compiler refused objc_setHook_getClass for another reason: $(cat "$work/newer-runtime.compile")"

[ "$failures" = 0 ] && echo "each check refuses a library built wrongly in its way, and passes one built as ours"
exit $((failures > 0))
