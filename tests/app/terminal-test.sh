#!/bin/bash
# The shell in a real terminal (tmux): the prompt shows, typed Chinese titles reach the
# command, the up arrow brings back the last line from the history, and quit ends it.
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

tmux -f /dev/null new-session -d -s "$session" -x 160 -y 50 \
  "env LANG=C.UTF-8 $wechat --root $work/root shell; echo SHELL-ENDED; sleep 30" || fail "tmux did not start"
await "WeChat> "
tmux send-keys -t "$session" -l "open velmute" && tmux send-keys -t "$session" Enter
await "开启私聊消息屏蔽  [off]"
tmux send-keys -t "$session" -l "flip 开启私聊消息屏蔽" && tmux send-keys -t "$session" Enter
await "开启私聊消息屏蔽  [on]"
# The up arrow brings back "flip 开启私聊消息屏蔽": flipping again turns it off.
tmux send-keys -t "$session" Up && sleep 0.3 && tmux send-keys -t "$session" Enter
for _ in $(seq 200); do [ "$(count "开启私聊消息屏蔽  [off]")" -ge 2 ] && break; sleep 0.1; done
[ "$(count "开启私聊消息屏蔽  [off]")" -ge 2 ] || fail "the recalled line did not flip the switch back"
tmux send-keys -t "$session" -l "opne settings" && tmux send-keys -t "$session" Enter
await 'unknown command "opne": did you mean open?'
tmux send-keys -t "$session" -l "quit" && tmux send-keys -t "$session" Enter
await "SHELL-ENDED"
tmux kill-session -t "$session"
echo "the shell works in a terminal"
