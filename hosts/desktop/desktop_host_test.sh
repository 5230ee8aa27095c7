#!/usr/bin/env bash
# Starts game-desktop on its demo scene in a virtual X display, as a person's first session would
# start: no data folder yet, a window of a chosen size, a number of frames, then a clean quit.
# Skipped (77) where xvfb-run is absent.
set -euo pipefail
bin=$1
frames=90

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The default data folder, which does not exist yet: the host must make it.
export XDG_DATA_HOME="$work/share"
data="$XDG_DATA_HOME/restaurant-game"

# SDL unloads the X libraries in SDL_Quit, after which LeakSanitizer counts their caches as leaks
# (a bare SDL program that opens and closes a window shows the same four); the sanitizers' other
# checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

status=0
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --demo --size 800x600 --frames "$frames" \
  >"$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"

fail() {
  echo "FAILED: $*"
  exit 1
}
((status == 0)) || fail "game-desktop exited with $status"
grep -q "desktop: window 800x600" "$work/out.txt" || fail "no 800x600 window"
grep -q "desktop: drew $frames frames" "$work/out.txt" || fail "did not draw $frames frames"
[[ -d $data ]] || fail "no data folder $data"
[[ -f $data/settings.db ]] || fail "no saved settings in $data"
echo "passed: opened an 800x600 window, drew $frames frames, made $data, quit with 0"
