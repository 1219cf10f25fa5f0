#!/bin/sh
# Plays the first stage with a real mouse in a real window: starts a virtual
# X server, opens the stage probe on it, and with real pointer events drags
# carrots across the field, puts tomatoes together until they ripen, throws
# them to the orders, and turns the carrots with the right button while the
# left one carries them. The probe reports each as it sees it happen.
#
#   tests/xvfb/stage_mouse.sh [BUILD_DIR]     (default: build/default)
set -eu
build=${1:-build/default}
probe=$build/bin/stage_probe
[ -x "$probe" ] || { echo "stage_mouse.sh: no $probe; build first" >&2; exit 2; }
name=stage_mouse.sh screen=1920x1080
. "$(dirname "$0")/virtual_display.sh"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$probe" >"$work/probe.log" 2>&1 &
probe_pid=$!

# Waits for a line of the probe's report.
await() {
  for _ in $(seq 600); do grep -q "^$1\$" "$work/probe.log" && return 0; sleep 0.1; done
  echo "stage_mouse.sh: the probe never said '$1'" >&2
  cat "$work/probe.log" >&2
  exit 1
}
at() { awk -v n="$1" '$1 == "cell" && $2 == n { print $3, $4 }' "$work/probe.log"; }

# A left-button drag in small steps, as a hand makes it.
drag() {
  set -- $(at "$1") $(at "$2")
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.1
  i=1
  while [ $i -le 12 ]; do
    xdotool mousemove --window "$window" $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 ))
    sleep 0.03
    i=$((i + 1))
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.8
}

await ready
window=$(xdotool search --sync --name "Sproutling Fields" | head -n 1)
# The whole window on the screen, so that the pointer reaches its bottom edge.
xdotool windowmove --sync "$window" 0 0 || true
sleep 0.3

drag carrot carrotTo
await dragged
drag young youngTo
await ripe
sleep 1
drag ripe orders
await harvested

# The carrots are lifted with the left button; the right one turns them a
# quarter (the second finger lands right of the first), then it goes down.
set -- $(at turn) $(at turnTo)
xdotool mousemove --window "$window" "$1" "$2" mousedown 1
sleep 0.1
xdotool mousemove --window "$window" $(( $1 + 30 )) $(( $2 + 40 ))
sleep 0.1
xdotool mousemove --window "$window" $(( $1 + 60 )) $(( $2 + 80 ))
# However slow the frames come, the right button waits for the group to be
# carried, and the way on for the quarter turn.
await lifted
xdotool click 3
await quarter
i=1
while [ $i -le 12 ]; do
  xdotool mousemove --window "$window" $(( $1 + ($3 - $1) * i / 12 )) $(( $2 + ($4 - $2) * i / 12 ))
  sleep 0.03
  i=$((i + 1))
done
sleep 0.1
xdotool mouseup 1
await turned

status=0
wait "$probe_pid" || status=$?
probe_pid=
[ "$status" -eq 0 ] || { echo "stage_mouse.sh: the probe ended with $status" >&2; cat "$work/probe.log" >&2; exit 1; }
echo "stage_mouse.sh: dragged, ripened, harvested and turned with a real mouse"
