#!/usr/bin/env bash
# The whole-game bench takes the benchmark library's flags as every bench does, and its curve file
# only from --curve: listing plays nothing and writes nothing, and a stray word is refused, not
# taken for a file name.
set -euo pipefail
bench=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

listed=$(timeout 20 "$bench" --benchmark_list_tests)
[[ $listed == BM_WholeGame* ]] || { echo "listing printed: $listed"; exit 1; }
[[ -z $(ls -A) ]] || { echo "listing wrote: $(ls -A)"; exit 1; }

if timeout 20 "$bench" curve.csv 2>err.txt; then echo "a stray word was taken"; exit 1; fi
grep -q "unrecognized command-line flag: curve.csv" err.txt || { cat err.txt; exit 1; }
if timeout 20 "$bench" --curve 2>err.txt; then echo "--curve without a file was taken"; exit 1; fi
grep -q -- "--curve needs a file name" err.txt || { cat err.txt; exit 1; }
[[ $(ls -A) == err.txt ]] || { echo "a refusal wrote: $(ls -A)"; exit 1; }
echo "the bench's flags are its library's"
