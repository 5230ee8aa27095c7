#!/usr/bin/env bash
# Configures the project against a libcurl older than 7.68 (headers that say 7.67.0): the configure
# must fail and say which version it found and which it needs.
set -euo pipefail
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/include/curl"
printf '#define LIBCURL_VERSION "7.67.0"\n#define LIBCURL_VERSION_NUM 0x074300\n' >"$work/include/curl/curlver.h"
printf '#include "curlver.h"\n' >"$work/include/curl/curl.h"

status=0
cmake -S "$source" -B "$work/build" -G Ninja -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF \
  -DCURL_NO_CURL_CMAKE=ON -DCURL_INCLUDE_DIR="$work/include" >"$work/out.txt" 2>&1 || status=$?

fail() {
  cat "$work/out.txt"
  echo "FAILED: $*"
  exit 1
}
((status != 0)) || fail "the configure took libcurl 7.67.0"
grep -q 'Could NOT find CURL' "$work/out.txt" || fail "the configure failed, but not on libcurl"
grep -q '7\.67\.0' "$work/out.txt" || fail "the found version is not named"
grep -q '7\.68' "$work/out.txt" || fail "the needed version is not named"
echo "passed: libcurl 7.67.0 is refused at configure time"
