#!/usr/bin/env bash
# Runs a command on an X server of its own, as a person's desktop is:
#
#   scripts/with_x_server.sh CMD [ARG...]
#
# The server is Xvfb with one screen of 1366 by 768 pixels (the smallest
# the desktop is used on), on a display number the server chooses itself,
# listening on no TCP port; a small window manager (openbox) runs on it,
# so that windows are framed, placed and given the keyboard focus as on a
# person's desktop. While CMD runs, DISPLAY names that server. Both are
# stopped and their folder removed when CMD ends, however it ends; the
# status is CMD's, or 1 when the server or the window manager did not
# start. Every wait is a bounded poll, so that a loaded machine only makes
# it slower.
#
# Needs Xvfb, openbox and xprop (scripts/setup.sh installs them).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi
for program in Xvfb openbox xprop; do
  if ! command -v "$program" >/dev/null; then
    echo "with_x_server: $program is not installed (run scripts/setup.sh)" >&2
    exit 1
  fi
done

folder="$(mktemp -d /tmp/kestrova-x.XXXXXX)"
server=""
manager=""

# Stops the window manager and the server, and removes their folder.
stop_server() {
  for pid in $manager $server; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$folder"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Polls `check` every tenth of a second, at most `tenths` times; fails when
# it never held.
wait_for() {
  local tenths="$1"
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The server writes the display number it took to file descriptor 3.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$folder/display" \
  >"$folder/server.log" 2>&1 &
server=$!
display_written() { [ -s "$folder/display" ] || ! kill -0 "$server" 2>/dev/null; }
if ! wait_for 300 display_written || [ ! -s "$folder/display" ]; then
  echo "with_x_server: Xvfb did not start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$folder/display")"

# The window manager's own files (its settings, its session) in the folder.
own="$folder/manager"
mkdir -p "$own"
HOME="$own" XDG_CONFIG_HOME="$own" XDG_CACHE_HOME="$own" \
  openbox --sm-disable >"$folder/manager.log" 2>&1 </dev/null &
manager=$!
# A running manager names its check window on the root window.
manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_for 300 manager_running; then
  echo "with_x_server: the window manager did not start on $DISPLAY:" >&2
  cat "$folder/manager.log" >&2
  exit 1
fi

# A program on the desktop keeps its run-time files in a folder of its own.
export XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

. "$(dirname "${BASH_SOURCE[0]}")/run_in_front.sh"
run_in_front "$@"
