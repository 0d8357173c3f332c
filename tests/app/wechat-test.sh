#!/bin/bash
# Runs the WeChat program the way a person does, in a device root of its own made from the
# staged one, and compares what it prints.
#
#   wechat-test.sh scenario  WECHAT STAGED WORK FILE          the scenario passes
#   wechat-test.sh shell     WECHAT STAGED WORK TRANSCRIPT    piped input gives the transcript
#   wechat-test.sh malformed WECHAT STAGED WORK TABLE         each case is refused, nothing applied
#   wechat-test.sh command-line WECHAT STAGED WORK TABLE      each command line does what its case says
#   wechat-test.sh hooks     WECHAT STAGED WORK HOST [SEL...] on that host, rows of the named
#                                                             selectors show the host lacks them,
#                                                             every other row installed;
#                                                             VelmuteViewController: no registration
set -uo pipefail
mode=$1 wechat=$2 staged=$3 work=$4
shift 4

rm -rf "$work" && mkdir -p "$work/root" && cp -a "$staged/Library" "$work/root/" || exit 1
cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
scenario)
  mkdir -p docs
  "$wechat" --root "$work/root" run "$1" || fail "$1 did not pass"
  ;;

shell)
  # Lines starting with "> " are typed; the whole file is what the shell prints with --echo.
  sed -n 's/^> //p' "$1" | "$wechat" --root "$work/root" --plugin-manager shell --echo > actual.txt 2> stderr.txt
  diff -u "$1" actual.txt || fail "the transcript differs (stderr: $(cat stderr.txt))"
  ;;

malformed)
  # A known state first: stored settings and an address book the cases must leave alone.
  cat > seed.json <<'JSON'
{"contacts": [{"user": "wxid_keep", "name": "Keep"}],
 "settings": {"user-list": ["Keep"], "user-blocking": true}, "steps": []}
JSON
  "$wechat" --root "$work/root" run seed.json > /dev/null 2>&1 || fail "the seed scenario did not run"
  state() { find root/var -type f ! -name '*.lock' -print0 | sort -z | xargs -0 md5sum; }
  before=$(state)
  # Cases: "== NAME", then "message: TEXT" (a part of what must be printed), then the file.
  awk -v dir="$work" '
    /^== / { name = substr($0, 4); next }
    /^message: / { print substr($0, 10) > (dir "/" name ".expected"); next }
    name != "" { print > (dir "/" name ".json") }' "$1"
  count=0
  for expected in "$work"/*.expected; do
    name=$(basename "$expected" .expected)
    "$wechat" --root "$work/root" run "$name.json" > out.txt 2> err.txt
    status=$?
    [ $status -eq 2 ] || fail "$name: exit status $status, not 2 (malformed)"
    grep -qF -- "$(cat "$expected")" err.txt || fail "$name: expected \"$(cat "$expected")\", got: $(cat err.txt)"
    grep -qF "Nothing of it was applied." err.txt || fail "$name: does not say nothing was applied"
    [ "$(state)" = "$before" ] || fail "$name: the stored settings or the address book changed"
    count=$((count + 1))
  done
  [ $count -gt 0 ] || fail "no cases in $1"
  echo "$count malformed files refused, the device left as it was"
  ;;

command-line)
  # A scenario that relaunches, for the case that checks what a relaunch keeps.
  printf '%s\n' '{"steps": ["hooks", "relaunch", "hooks"]}' > relaunch-hooks.json
  mkdir -p case && cd case || exit 1
  check() { # NAME: what the case's lines say of the run just made
    local line part
    for line in "${expect[@]}"; do
      case $line in
      "status: "*) [ "$status" = "${line#status: }" ] || fail "$name: exit status $status, not ${line#status: }" ;;
      "stdout: "*) part=${line#stdout: }; grep -qF -- "$part" out.txt || fail "$name: stdout lacks \"$part\": $(cat out.txt)" ;;
      "stderr: "*) part=${line#stderr: }; grep -qF -- "$part" err.txt || fail "$name: stderr lacks \"$part\": $(cat err.txt)" ;;
      "stdout lacks: "*) part=${line#stdout lacks: }; ! grep -qF -- "$part" out.txt || fail "$name: stdout shows \"$part\"" ;;
      "no stdout") [ ! -s out.txt ] || fail "$name: printed on stdout: $(cat out.txt)" ;;
      "no stderr") [ ! -s err.txt ] || fail "$name: printed on stderr: $(cat err.txt)" ;;
      "no ELSEWHERE") [ ! -e "$work/elsewhere" ] || fail "$name: made $work/elsewhere" ;;
      *) fail "$name: cannot read \"$line\"" ;;
      esac
    done
  }
  run_case() {
    [ -n "$name" ] || return 0
    local args=${command//ROOT/$work/root}
    args=${args//ELSEWHERE/$work/elsewhere}
    # shellcheck disable=SC2086 # the case's words
    "$wechat" $args > out.txt 2> err.txt
    status=$?
    check
    count=$((count + 1))
  }
  count=0 name="" command="" expect=()
  while IFS= read -r line; do
    case $line in
    "#"* | "") ;;
    "== "*) run_case; name=${line#== } expect=() ;;
    '$ '*) command=${line#\$ } ;;
    *) expect+=("$line") ;;
    esac
  done < "$1"
  run_case
  echo "$count command lines as their cases say"
  ;;

hooks)
  host=$1
  shift
  "$wechat" --root "$work/root" --host "$host" --plugin-manager hooks > report.txt 2> stderr.txt || fail "hooks failed"
  cat report.txt
  grep -q "^Host: $host; tweaks loaded: " report.txt || fail "the report is not of the host $host"
  rows=('+[MMServiceCenter defaultCenter]' '-[NewSettingViewController willAppear]'
        '-[NewSettingViewController velmuteSettingController]' '-[MultiSelectContactsViewController updatePanelBtn]'
        '-[ContactSettingViewController reloadTableView]' '-[ContactSettingViewController addUserForFiltList:]'
        '-[SyncCmdHandler BatchAddMsg:ShowPush:]' '-[SyncCmdHandler HandleBatch:ShowPush:]')
  for row in "${rows[@]}"; do
    line=$(grep -F -- "  $row " report.txt) || fail "no line for $row"
    missing=no
    for name in "$@"; do [[ $row == *" $name]" ]] && missing=yes; done
    if [ $missing = yes ]; then
      [[ $line == *"not installed: the host has no "* ]] || fail "expected $row not installed for a missing piece: $line"
    else
      [[ $line =~ (replaced|added)\ by\ Velmute.dylib ]] || fail "expected $row installed: $line"
    fi
  done
  if [[ " $* " == *" VelmuteViewController "* ]]; then
    # Another party's class holds the screen's name: nothing may lead the manager to it.
    grep -q "^Plugin manager: loaded, 0 registrations received" report.txt || fail "the plugin manager got a registration"
  else
    grep -q "^Plugin manager: loaded, 1 registration received" report.txt || fail "the plugin manager got no registration"
    grep -q "消息屏蔽  1.0-3  VelmuteViewController" report.txt || fail "the registration is not Velmute's"
  fi
  ;;

*)
  fail "unknown mode $mode"
  ;;
esac
