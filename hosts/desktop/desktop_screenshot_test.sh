#!/usr/bin/env bash
# game-desktop --frames N --screenshot FILE as a tool uses it: the game's title in a virtual X
# display, N frames, then the last frame as a PNG of the window's size that is not one flat colour.
# Skipped (77) where xvfb-run or python3 is absent.
set -euo pipefail
bin=$1
frames=60

for tool in xvfb-run python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not found: skipped"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

status=0
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" --data "$work/data" --offline --size 800x600 \
  --frames "$frames" --screenshot "$work/shot.png" >"$work/out.txt" 2>&1 || status=$?
tail -5 "$work/out.txt"

fail() {
  echo "FAILED: $*"
  exit 1
}
((status == 0)) || fail "game-desktop exited with $status"
[[ -f $work/shot.png ]] || fail "no screenshot"

# Width, height and the number of distinct colours of an 8-bit RGB or RGBA PNG.
read -r width height colours < <(python3 - "$work/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
at, idat = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and colour in (2, 6), "not 8-bit RGB(A)"
        channels = 3 if colour == 2 else 4
    elif kind == b"IDAT":
        idat += body
    at += 12 + length
raw, stride = zlib.decompress(idat), width * channels
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for x in range(stride):
        a = line[x - channels] if x >= channels else 0
        b = previous[x]
        c = previous[x - channels] if x >= channels else 0
        if kind == 1: line[x] = (line[x] + a) & 255
        elif kind == 2: line[x] = (line[x] + b) & 255
        elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    previous = line
pixels = {row[x:x + channels] for row in rows[::4] for x in range(0, stride, channels * 4)}
print(width, height, len(pixels))
PY
)
((width == 800 && height == 600)) || fail "the screenshot is ${width}x${height}, not 800x600"
((colours >= 8)) || fail "the screenshot is blank: $colours colours"
echo "passed: $frames frames, then an 800x600 screenshot of $colours colours"
