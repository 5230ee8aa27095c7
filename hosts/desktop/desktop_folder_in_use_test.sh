#!/usr/bin/env bash
# A window started on a data folder another game holds: refused in one line that names the folder
# (a message box where a display can show one), exit 2, before any window opens; the first game's
# writes stand. A folder it cannot lock is refused the same way.
set -euo pipefail
desktop=$1
headless=$2

work=$(mktemp -d)
first=
trap '[[ -n $first ]] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
data="$work/data"
mkfifo "$work/script"

fail() {
  echo "FAILED: $*"
  exit 1
}

# The first game holds the folder while it waits for its script, which it opens after its launch.
"$headless" --demo --data "$data" "$work/script" >"$work/first.txt" 2>&1 &
first=$!
exec 3>"$work/script"
echo "set int Coins 7" >&3

# No display: the box cannot show and says so; the refusal is the same.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$desktop" --data "$data" --frames 5 >"$work/second.txt" 2>&1 || status=$?
cat "$work/second.txt"
((status == 2)) || fail "the second game exited with $status, not 2"
grep -qx "game-desktop: the data folder $data is in use by another game" "$work/second.txt" ||
  fail "no line naming the folder"
grep -q "desktop: window" "$work/second.txt" && fail "a window was opened"

echo "dump settings" >&3
exec 3>&-
wait "$first" || fail "the first game failed"
first=
grep -q '"Coins":7' "$work/first.txt" || fail "the first game's write is gone"
echo "passed: refused with exit 2 and one line naming $data; the first game's write stands"

# A folder it cannot lock (here: not open for reading, with root's overrides dropped) could not keep a
# second game out either: refused the same way.
shut="$work/shut"
mkdir -m 0300 "$shut"
drop=()
((EUID != 0)) || drop=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "${drop[@]}" "$desktop" --data "$shut" --frames 5 >"$work/shut.txt" 2>&1 || status=$?
cat "$work/shut.txt"
((status == 2)) || fail "the game on a folder it cannot lock exited with $status, not 2"
grep -qx "game-desktop: cannot lock the data folder $shut: Permission denied" "$work/shut.txt" ||
  fail "no line naming the folder it cannot lock"
grep -q "desktop: window" "$work/shut.txt" && fail "a window was opened"
echo "passed: a folder it cannot lock is refused with exit 2 and one line naming $shut"
