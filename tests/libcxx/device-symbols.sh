#!/usr/bin/env bash
# device-symbols.sh LIBRARY: fails, naming each one, when LIBRARY (built against libc++)
# takes from the C++ library something arm64 iOS 8's libc++ does not have. LIBRARY is an
# ELF library built here or the device's Mach-O one (read with llvm-nm, or $LLVM_NM).
#
# On Linux libc++'s availability markup is inactive, so the compiler lets through what an
# iOS 8 target would refuse. What that markup guards lives in the libc++ dylib, so using
# it leaves an undefined symbol in the library: this looks for those. The table follows
# libc++ 14's <__availability>, with the iOS version each feature needs.
set -euo pipefail

library=$1
if [ "$(od -An -tx1 -N4 -- "$library" | tr -d ' \n')" = cffaedfe ]; then
  # Mach-O: llvm-nm drops the leading underscore of each C++ name as it demangles it.
  undefined=$("${LLVM_NM:-llvm-nm}" --undefined-only -C "$library")
else
  undefined=$(nm -D --undefined-only -C -- "$library" | sed 's/^ *U //')
fi

found=0
while IFS='|' read -r ios feature pattern; do
  matches=$(grep -E -- "$pattern" <<<"$undefined" || true)
  [ -z "$matches" ] && continue
  found=1
  while read -r symbol; do echo "needs iOS $ios ($feature): $symbol"; done <<<"$matches"
done <<'TABLE'
10|std::shared_mutex, std::shared_timed_mutex|std::__1::shared_(timed_)?mutex|std::__1::__shared_mutex_base
10|std::uncaught_exceptions|std::uncaught_exceptions\(\)
10|sized operator delete|^operator delete(\[\])?\(void\*, unsigned long\)
11|aligned operator new and delete|std::align_val_t
11|std::optional::value (bad_optional_access)|bad_optional_access
11|std::get and std::visit on a variant (bad_variant_access)|bad_variant_access
11|std::any_cast (bad_any_cast)|bad_any_cast
13|std::filesystem|std::__1::__fs::filesystem
13|std::to_chars|std::__1::to_chars|std::__1::__itoa::
14|std::atomic wait and notify, std::latch, std::barrier, std::counting_semaphore|__cxx_atomic_(wait|notify)|__libcpp_atomic_(wait|monitor)|barrier_algorithm_base
15|std::format|std::__1::format_error|std::__1::__format::
TABLE

if [ "$found" = 1 ]; then
  echo "$library uses parts of libc++ that arm64 iOS 8 does not have" >&2
  exit 1
fi
echo "$library: nothing from libc++ that arm64 iOS 8 lacks ($(grep -c 'std::__1' <<<"$undefined" || true) libc++ symbols used)"
