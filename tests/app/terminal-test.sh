#!/bin/bash
# The shell in a real terminal (tmux): the prompt shows, typed Chinese titles reach the
# command, Tab completes commands, screen titles and names (quoted where they must be), the
# up arrow brings back the last line from the history, Ctrl-C gives up a line, Ctrl-D and quit
# end it.
#
#   terminal-test.sh WECHAT STAGED WORK
set -uo pipefail
wechat=$1 staged=$2 work=$3
rm -rf "$work" && mkdir -p "$work/root" && cp -a "$staged/Library" "$work/root/" || exit 1
session="wechat-test-$$"
export TMUX_TMPDIR="$work"
fail() {
  echo "FAIL: $*" >&2
  echo "--- the screen:" >&2
  tmux capture-pane -p -t "$session" >&2 2>/dev/null
  tmux kill-session -t "$session" 2>/dev/null
  exit 1
}
screen() { tmux capture-pane -p -J -S -200 -t "$session"; }
# Waits up to 20 s for TEXT on the screen.
await() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "\"$1\" never showed"
}
count() { screen | grep -cF -- "$1"; }
# Waits up to 20 s for TEXT to be the last line shown: the line editor has echoed what was
# typed, so it is reading keys (typed ahead, before it reads, a Ctrl-C is the terminal's own).
await_last_line() {
  for _ in $(seq 200); do
    [ "$(screen | sed '/^$/d' | tail -n 1)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "\"$1\" never was the last line"
}

tmux -f /dev/null new-session -d -s "$session" -x 160 -y 50 \
  "env LANG=C.UTF-8 $wechat --root $work/root shell; echo SHELL-ENDED;
   env LANG=C.UTF-8 $wechat --root $work/root shell; echo SECOND-SHELL-ENDED; sleep 30" || fail "tmux did not start"
type() { tmux send-keys -t "$session" -l "$1"; }
key() { tmux send-keys -t "$session" "$@"; }
await "WeChat> "
# Tab twice on an empty line lists the commands.
key Tab && key Tab
await "screenshot"
for command in relaunch screenshot untick reset; do
  screen | grep -qw -- "$command" || fail "the commands were not listed ($command is missing)"
done
# "op" Tab "vel" Tab: the command, then its word.
type "op" && key Tab && type "vel" && key Tab && key Enter
await "WeChat> open velmute "
await "开启私聊消息屏蔽  [off]"
# A switch's title from its first characters; Tab twice lists what they begin.
type "flip 开启" && key Tab && key Tab
await "开启屏蔽提醒"
screen | grep "开启屏蔽提醒" | grep "开启消息屏蔽" | grep "开启私聊消息屏蔽" | grep -q "开启群消息屏蔽" ||
  fail "the four switches were not listed"
key C-u && type "flip 开启私" && key Tab && key Enter
await "WeChat> flip 开启私聊消息屏蔽"
await "开启私聊消息屏蔽  [on]"
# The up arrow brings back "flip 开启私聊消息屏蔽": flipping again turns it off.
tmux send-keys -t "$session" Up && sleep 0.3 && tmux send-keys -t "$session" Enter
for _ in $(seq 200); do [ "$(count "开启私聊消息屏蔽  [off]")" -ge 2 ] && break; sleep 0.1; done
[ "$(count "开启私聊消息屏蔽  [off]")" -ge 2 ] || fail "the recalled line did not flip the switch back"
# A picker row and a name with a space: completed in quotes, as every command reads them.
type "tap 已屏蔽用" && key Tab && key Enter
await "  [ ] Promo Bot"
type "tick Pro" && key Tab && key Enter
await 'WeChat> tick "Promo Bot"'
await "  [x] Promo Bot"
type "done" && key Enter
await "已屏蔽用户列表  已选 1 位好友 >"
type "send Pro" && key Tab && type "hi" && key Enter
await 'WeChat> send "Promo Bot" hi'
await "Delivered 1 message through BatchAddMsg:YES ShowPush:YES - 1 reached the host, 0 dropped"
type "contact 李" && key Tab && key Enter
await "WeChat> contact 李雷"
await "title: 资料设置"
tmux send-keys -t "$session" -l "opne settings" && tmux send-keys -t "$session" Enter
await 'unknown command "opne": did you mean open?'
# Ctrl-C gives up the line being typed and shows a fresh prompt; the app goes on.
type "flip 开启私聊消息屏蔽" && await_last_line "WeChat> flip 开启私聊消息屏蔽" && key C-c
await "WeChat> flip 开启私聊消息屏蔽^C"
type "screen" && key Enter
await "WeChat> screen"
[ "$(screen | grep -A1 -F "WeChat> flip 开启私聊消息屏蔽^C" | tail -n 1)" = "WeChat> screen" ] ||
  fail "the line given up by Ctrl-C was run, or the prompt did not come back at once"
# Ctrl-D ends the shell, and what the terminal shows next starts on a line of its own.
key C-d
await "SHELL-ENDED"
screen | grep -qx "SHELL-ENDED" || fail "after Ctrl-D the next line did not start on a line of its own"
for _ in $(seq 200); do [ "$(count "help lists the commands; quit leaves.")" -ge 2 ] && break; sleep 0.1; done
tmux send-keys -t "$session" -l "quit" && tmux send-keys -t "$session" Enter
await "SECOND-SHELL-ENDED"
tmux kill-session -t "$session"
echo "the shell works in a terminal"
