#!/usr/bin/env bash
# Runs scripts/test as CI runs it, over stand-in cmake and ctest that print a recorded ctest report
# per preset, and checks how it closes: each preset's summary once, the tests it skipped or failed
# named, and ctest's own summary line last (a failing preset's, when one failed), which CI reads.
set -euo pipefail
script=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$script" "$work/tree/scripts/test"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/tree/scripts/setup"
# cmake --preset NAME makes the preset's build folder; cmake --build does nothing
printf '#!/usr/bin/env bash\n[[ $1 != --preset ]] || mkdir -p "build/$2"\n' >"$work/bin/cmake"
# ctest --preset NAME ...: prints the report recorded for NAME and exits with its status
cat >"$work/bin/ctest" <<'STUB'
#!/usr/bin/env bash
preset=$2
cat "$REPORTS/$preset.txt"
exit "$(cat "$REPORTS/$preset.status")"
STUB
chmod +x "$work/bin/cmake" "$work/bin/ctest"
mkdir -p "$work/reports"

report() {
  local preset=$1 status=$2
  cat >"$work/reports/$preset.txt"
  echo "$status" >"$work/reports/$preset.status"
}

fail() {
  echo "FAILED: $*"
  exit 1
}

# Runs the script; its exit status must be `want`, and its output must end with the lines on stdin.
closes_with() {
  local want=$1 status=0
  REPORTS="$work/reports" PATH="$work/bin:$PATH" bash "$work/tree/scripts/test" >"$work/out.txt" 2>&1 ||
    status=$?
  local expected
  expected=$(cat)
  local lines
  lines=$(printf '%s\n' "$expected" | wc -l)
  if [[ $(tail -n "$lines" "$work/out.txt") != "$expected" ]] || ((status != want)); then
    echo "--- output (exit $status, wanted $want):"
    cat "$work/out.txt"
    echo "--- wanted it to end with:"
    printf '%s\n' "$expected"
    fail "scripts/test closed otherwise"
  fi
}

passing_release() {
  report release 0 <<'REPORT'
Test project /tree/build/release
1/3 Test #1: Script.Help ......................   Passed    0.02 sec
2/3 Test #2: desktop_window_runs_and_quits ....***Skipped   0.02 sec
3/3 Test #3: Kitchen.Buy ......................   Passed    0.01 sec

100% tests passed, 0 tests failed out of 3

Total Test time (real) =   0.05 sec

The following tests did not run:
	  2 - desktop_window_runs_and_quits (Skipped)
REPORT
}

passing_asan() {
  report asan 0 <<'REPORT'
Test project /tree/build/asan
1/2 Test #1: Script.Help ......................   Passed    0.02 sec
2/2 Test #2: Kitchen.Buy ......................   Passed    0.01 sec

100% tests passed, 0 tests failed out of 2

Total Test time (real) =   0.03 sec
REPORT
}

# Both presets pass: each summary once, in order, the skipped test named, and the test that ran in
# release only.
passing_release
passing_asan
closes_with 0 <<'END'
release: skipped: desktop_window_runs_and_quits
100% tests passed, 0 tests failed out of 3
asan: skipped: none
asan: release only: desktop_window_runs_and_quits
100% tests passed, 0 tests failed out of 2
END
(($(grep -c '^100% tests passed, 0 tests failed out of 2$' "$work/out.txt") == 2)) ||
  fail "asan's summary is repeated in the closing lines"

# The release run fails and the asan run passes: the failing preset closes the output.
report release 8 <<'REPORT'
Test project /tree/build/release
1/4 Test #1: Script.Help ......................   Passed    0.02 sec
2/4 Test #2: Script.Skip ......................***Skipped   0.02 sec
3/4 Test #3: Suite.Bad ........................***Failed    0.01 sec
4/4 Test #4: slow .............................***Timeout   1.00 sec

50% tests passed, 2 tests failed out of 4

Total Test time (real) =   1.02 sec

The following tests did not run:
	  2 - Script.Skip (Skipped)

The following tests FAILED:
	  3 - Suite.Bad (Failed)
	  4 - slow (Timeout)
Errors while running CTest
REPORT
passing_asan
closes_with 1 <<'END'
asan: skipped: none
asan: release only: Script.Skip Suite.Bad slow
100% tests passed, 0 tests failed out of 2
release: skipped: Script.Skip
release: failed: Suite.Bad slow
50% tests passed, 2 tests failed out of 4
END

echo "passed: scripts/test closes with each preset's summary once, skips, failures and release-only tests named"
