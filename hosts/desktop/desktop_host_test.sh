#!/usr/bin/env bash
# Starts game-desktop as people start it: first with a mistyped argument and a missing asset folder
# (refused before any window, exit 2), then on its demo scene in a virtual X display, as a first
# session would start: no data folder yet, a window of a chosen size, a number of frames, then a
# clean quit. The window part is skipped (77) where xvfb-run is absent.
set -euo pipefail
bin=$1
frames=90

fail() {
  echo "FAILED: $*"
  exit 1
}

# A refused start: exit 2, the first line of standard error said exactly, nothing else run.
refused() {
  local want=$1 usage=$2 status=0
  shift 2
  "$bin" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  cat "$work/err.txt"
  ((status == 2)) || fail "game-desktop $* exited with $status, not 2"
  [[ $(head -n 1 "$work/err.txt") == "$want" ]] || fail "game-desktop $*: first line is not '$want'"
  if [[ $usage == usage ]]; then
    [[ $(sed -n 2p "$work/err.txt") == "usage: game-desktop "* ]] || fail "game-desktop $*: no usage after it"
  else
    (($(wc -l <"$work/err.txt") == 1)) || fail "game-desktop $*: more than its one line"
  fi
  [[ ! -s $work/out.txt ]] || fail "game-desktop $* wrote to standard output"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # where a value taken for a folder would be made
export XDG_DATA_HOME="$work/share"
refused "game-desktop: unknown option --bogus" usage --bogus
refused "game-desktop: unexpected argument stray" usage --demo stray
refused "game-desktop: --frames wants a number above 0, not 0" usage --frames 0
refused "game-desktop: no asset folder /no/such" one-line --assets /no/such
refused "game-desktop: --data needs a value, not the option --offline" usage --data --offline --frames 1
[[ ! -e $work/--offline ]] || fail "an option was taken for the data folder"
[[ ! -e $XDG_DATA_HOME ]] || fail "a refused start made the data folder"
echo "passed: a bad argument, an option taken for a value and a missing asset folder are refused with exit 2"

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: skipped"
  exit 77
fi

# The default data folder, which does not exist yet: the host must make it.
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

((status == 0)) || fail "game-desktop exited with $status"
grep -q "desktop: window 800x600" "$work/out.txt" || fail "no 800x600 window"
grep -q "desktop: drew $frames frames" "$work/out.txt" || fail "did not draw $frames frames"
[[ -d $data ]] || fail "no data folder $data"
[[ -f $data/settings.db ]] || fail "no saved settings in $data"
echo "passed: opened an 800x600 window, drew $frames frames, made $data, quit with 0"
