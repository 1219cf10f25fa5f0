# Sourced by the scripts that drive a real window: checks the tools, makes a
# work folder, starts a virtual X server of the given size on a free display
# and exports DISPLAY; the exit trap stops the server, the probe in
# $probe_pid, and removes the folder.
#
#   name=NAME screen=WIDTHxHEIGHT; . tests/xvfb/virtual_display.sh
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "$name: needs Xvfb and xdotool" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number: the server reports the one it took.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
