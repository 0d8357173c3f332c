#!/usr/bin/env bash
# refuses-newer.sh CHECK FIXTURE: the device symbol check refuses a library that uses what
# iOS 8 lacks, and names each feature with the iOS version it needs.
set -uo pipefail
out=$("$1" "$2" 2>&1) && { echo "FAIL: the check let $2 through"; exit 1; }
status=0
for expected in "needs iOS 10 (std::shared_mutex" "needs iOS 11 (std::optional::value"; do
  grep -qF "$expected" <<<"$out" || { echo "FAIL: no line '$expected...' in:"; echo "$out"; status=1; }
done
exit $status
