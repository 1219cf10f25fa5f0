#!/bin/sh
# Starts a virtual X server, opens the window probe on it, clicks its button
# with a real pointer event and checks that the click arrived.
#
#   tests/xvfb/click.sh [BUILD_DIR]     (default: build/default)
set -eu
build=${1:-build/default}
probe=$build/bin/click_probe
[ -x "$probe" ] || { echo "click.sh: no $probe; build first" >&2; exit 2; }
name=click.sh screen=1280x720
. "$(dirname "$0")/virtual_display.sh"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$probe" >"$work/probe.log" 2>&1 &
probe_pid=$!
for _ in $(seq 100); do grep -q ready "$work/probe.log" && break; sleep 0.1; done
grep -q ready "$work/probe.log" || { echo "click.sh: the probe did not draw" >&2; cat "$work/probe.log" >&2; exit 1; }

# The button sits 150 canvas units below the middle: 100 pixels at 1280 x 720.
window=$(xdotool search --sync --name "click probe" | head -n 1)
xdotool mousemove --window "$window" 640 460
sleep 0.2
xdotool click 1

status=0
wait "$probe_pid" || status=$?
probe_pid=
if [ "$status" -eq 0 ] && grep -q clicked "$work/probe.log"; then
  echo "click.sh: the click arrived"
  exit 0
fi
echo "click.sh: the click did not arrive (status $status)" >&2
cat "$work/probe.log" >&2
exit 1
