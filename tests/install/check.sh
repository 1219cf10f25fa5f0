#!/bin/sh
# Installs the build into a temporary folder, moves the folder elsewhere and
# runs the game there for a few frames headless, from another working
# directory: the installed game must find its content beside itself.
#
#   tests/install/check.sh [BUILD_DIR]     (default: build/default)
set -eu
build=${1:-build/default}
[ -x "$build/bin/sproutling" ] || { echo "install/check.sh: no $build/bin/sproutling; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" --strip >"$work/install.log" 2>&1 || {
  echo "install/check.sh: cmake --install failed" >&2
  cat "$work/install.log" >&2
  exit 1
}
mv "$work/installed" "$work/moved"
dir=$work/moved
for need in bin/sproutling bin/sproutling-dev bin/playtest content/main.bundle licenses/Components.template.yaml; do
  [ -e "$dir/$need" ] || { echo "install/check.sh: the installed folder lacks $need" >&2; exit 1; }
done

mkdir -p "$work/saves" "$work/elsewhere"
status=0
out=$(cd "$work/elsewhere" && env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$work/saves" timeout 120 "$dir/bin/sproutling" --frames 30 2>&1) || status=$?
if [ "$status" -eq 0 ] && echo "$out" | grep -q "drew 30 frames, 0 errors logged"; then
  echo "install/check.sh: the installed game ran 30 frames from $dir"
  exit 0
fi
echo "install/check.sh: the installed game did not run (status $status)" >&2
echo "$out" | tail -20 >&2
exit 1
