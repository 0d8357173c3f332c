#!/bin/bash
# Runs the WeChat program the way a person does, in a device root of its own made from the
# staged one, and compares what it prints.
#
#   wechat-test.sh scenario  WECHAT STAGED WORK FILE          the scenario passes, in a device of
#                                                             its own: the one given is left as
#                                                             set by hand
#   wechat-test.sh shell     WECHAT STAGED WORK TRANSCRIPT    piped input gives the transcript
#   wechat-test.sh malformed WECHAT STAGED WORK TABLE         each case is refused, nothing applied
#   wechat-test.sh command-line WECHAT STAGED WORK TABLE      each command line does what its case says
#   wechat-test.sh failing   WECHAT STAGED WORK TABLE         each case runs and fails, saying so
#   wechat-test.sh readme    WECHAT STAGED WORK README        after the demo, the README's
#                                                             walkthrough prints what it shows
#   wechat-test.sh reset     WECHAT STAGED WORK               WeChat --root DIR reset forgets
#                                                             what was set by hand
#   wechat-test.sh interrupted WECHAT STAGED WORK             a run ended by Ctrl-C, SIGTERM or
#                                                             SIGHUP removes its device and ends
#                                                             by that signal
#   wechat-test.sh hooks     WECHAT STAGED WORK HOST [SEL...] on that host, rows of the named
#                                                             selectors show the host lacks them,
#                                                             every other row installed;
#                                                             VelmuteViewController: no registration
set -uo pipefail
mode=$1 wechat=$2 staged=$3 work=$4
shift 4

rm -rf "$work" && mkdir -p "$work/root" "$work/tmp" && cp -a "$staged/Library" "$work/root/" || exit 1
cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }
# A scenario run makes its device under $TMPDIR and removes it at the end.
export TMPDIR="$work/tmp"
no_run_device_left() { [ -z "$(ls -A "$work/tmp")" ] || fail "$1: a run's device was left behind: $(ls "$work/tmp")"; }

# What a person set by hand in the shell's device, and a copy to compare it with byte for byte.
seed_by_hand() {
  printf '%s\n' 'add friend wxid_keep Keep' 'store user-list Keep' 'store user-blocking on' |
    "$wechat" --root "$work/root" shell > seed.txt 2>&1 || fail "the shell did not set up the device: $(cat seed.txt)"
  rm -rf by-hand && cp -a root/var by-hand || exit 1
}
left_as_set() {
  diff -r by-hand root/var > changed.txt 2>&1 || fail "$1 changed the device it was given: $(cat changed.txt)"
}

# Cases: "== NAME", then "message: TEXT" (a part of what must be printed), then the file, or
# "generate: COMMAND" for a file too big to write out (what the command prints).
split_table() {
  awk -v dir="$work" '
    /^== / { name = substr($0, 4); next }
    /^message: / { print substr($0, 10) > (dir "/" name ".expected"); next }
    /^generate: / { print substr($0, 11) > (dir "/" name ".generate"); next }
    name != "" { print > (dir "/" name ".json") }' "$1"
  for generator in "$work"/*.generate; do
    [ -e "$generator" ] || continue
    bash "$generator" > "${generator%.generate}.json" || fail "$generator did not run"
  done
}

# Runs each case of table $1 (split_table's form) in the device: each exits with status $2
# (which means $3), prints its message in $4 (out.txt or err.txt), passes the checks of
# command $5 (given the case's name) and leaves no run's device. Counts them in $count.
run_table() {
  local table=$1 want=$2 meaning=$3 printed=$4 checks=$5 expected name status
  split_table "$table"
  count=0
  for expected in "$work"/*.expected; do
    name=$(basename "$expected" .expected)
    "$wechat" --root "$work/root" run "$name.json" > out.txt 2> err.txt
    status=$?
    [ $status -eq "$want" ] || fail "$name: exit status $status, not $want ($meaning): $(cat err.txt)"
    grep -qF -- "$(cat "$expected")" "$printed" || fail "$name: expected \"$(cat "$expected")\", got: $(cat "$printed")"
    "$checks" "$name"
    no_run_device_left "$name"
    count=$((count + 1))
  done
  [ $count -gt 0 ] || fail "no cases in $table"
}

case $mode in
scenario)
  mkdir -p docs
  seed_by_hand
  "$wechat" --root "$work/root" run "$1" || fail "$1 did not pass"
  left_as_set "$1"
  no_run_device_left "$1"
  ;;

shell)
  # Lines starting with "> " are typed; the whole file is what the shell prints with --echo.
  sed -n 's/^> //p' "$1" | "$wechat" --root "$work/root" --plugin-manager shell --echo > actual.txt 2> stderr.txt
  diff -u "$1" actual.txt || fail "the transcript differs (stderr: $(cat stderr.txt))"
  ;;

malformed)
  # A known state first: stored settings and an address book the cases must leave alone.
  seed_by_hand
  nothing_applied() {
    grep -qF "Nothing of it was applied." err.txt || fail "$1: does not say nothing was applied"
    left_as_set "$1"
  }
  run_table "$1" 2 malformed err.txt nothing_applied
  echo "$count malformed files refused, the device left as it was"
  ;;

command-line)
  # A scenario that relaunches, for the case that checks what a relaunch keeps.
  fixtures=$(cd "$(dirname "$1")" && pwd)/scenarios
  printf '%s\n' '{"steps": ["hooks", "relaunch", "hooks"]}' > relaunch-hooks.json
  : > empty.json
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
    args=${args//FIXTURES/$fixtures}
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

failing)
  # The same table form; each file is sound, runs, and fails where "message:" says (stdout).
  run_table "$1" 1 "an expectation failed" out.txt true
  echo "$count failing scenarios reported where they fail"
  ;;

readme)
  # The walkthrough is the README block that starts with the shell's greeting: lines typed
  # at the prompt are input, the rest is what the shell prints (the greeting again after a
  # relaunch). It runs after the demo, in the same device, as a newcomer runs them.
  awk '/^```/ { if (inside) exit; next } /^WeChat on the simulated device/ { inside = 1 } inside' "$1" > walkthrough.txt
  [ -s walkthrough.txt ] || fail "no walkthrough in $1"
  "$wechat" --root "$work/root" demo > demo.txt 2>&1 || fail "the demo did not pass: $(tail -5 demo.txt)"
  sed -n 's/^WeChat> //p' walkthrough.txt | "$wechat" --root "$work/root" --plugin-manager shell --echo > echoed.txt 2> stderr.txt
  # Piped, the shell echoes typed lines as "> line" and does not greet.
  grep -v '^WeChat on the simulated device' walkthrough.txt > expected.txt
  sed 's/^> /WeChat> /' echoed.txt > shown.txt
  diff -u expected.txt shown.txt || fail "the README's walkthrough differs from what the shell prints after the demo"
  ;;

reset)
  seed_by_hand
  "$wechat" --root "$work/root" reset > reset.txt 2>&1 || fail "reset failed: $(cat reset.txt)"
  printf '%s\n' settings contacts | "$wechat" --root "$work/root" shell > after.txt 2>&1
  grep -q "user-list        filtUserListArrKey       (absent)" after.txt || fail "the stored list survived: $(cat after.txt)"
  grep -q "user-blocking    isUserFiltEnbaleKey      (absent)" after.txt || fail "the stored switch survived"
  ! grep -q wxid_keep after.txt || fail "the contact added by hand survived"
  grep -q "friend  Alice (wxid_alice)" after.txt || fail "the built-in address book is not back"
  echo "reset forgot what was set by hand"
  ;;

interrupted)
  # A run long enough to be stopped while it works: its device is there, then gone.
  { printf '{"steps": ['; for i in $(seq 200000); do printf '"send Alice message %d", ' "$i"; done; printf '"chats"]}'; } > long.json
  set -m # each run in a process group of its own, its SIGINT not ignored, as in a terminal
  for case in "INT group 130" "INT process 130" "TERM process 143" "HUP process 129"; do
    read -r signal whom want <<<"$case"
    "$wechat" --root "$work/root" run long.json > out.txt 2> err.txt &
    pid=$!
    for _ in $(seq 400); do [ -n "$(ls -A "$work/tmp")" ] && break; sleep 0.05; done
    [ -n "$(ls -A "$work/tmp")" ] || fail "SIG$signal: the run made no device"
    sleep 0.3
    # Ctrl-C in a terminal signals the whole foreground group; kill signals the process.
    if [ "$whom" = group ]; then kill -"$signal" -- -"$pid"; else kill -"$signal" "$pid"; fi
    wait "$pid"
    status=$?
    [ "$status" = "$want" ] || fail "SIG$signal to the $whom: exit status $status, not $want: $(cat err.txt)"
    no_run_device_left "SIG$signal to the $whom"
  done
  set +m
  echo "every interrupted run removed its device"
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
        '-[SyncCmdHandler BatchAddMsg:ShowPush:]' '-[SyncCmdHandler HandleBatch:ShowPush:]'
        '-[ContactSettingViewController addUserForUserFiltList:]' '-[ContactSettingViewController addRoomForRoomFiltList:]'
        '-[ContactSettingViewController velmuteTimedBlock]')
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
