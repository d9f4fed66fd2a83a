#!/usr/bin/env bash
# What ./run says of the tests that skipped themselves, read from ctest's summary and a small log: each one's
# own reason, whole, with none of the game's log lines that landed before it or amid the framework's lines
# around it, and no other line of its output in place of one that gave none.
set -euo pipefail
source=$1
log=$(dirname "${BASH_SOURCE[0]}")/skipped/LastTest.log

# The function alone, without the rest of the script, which would build and run.
eval "$(sed -n '/^tell_why_skipped() {$/,/^}$/p' "$source/run")"
declare -F tell_why_skipped >/dev/null || { echo "./run has no tell_why_skipped"; exit 1; }

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
failures=0
expect() {
  local output
  output=$(tell_why_skipped "$summary" "$log")
  [[ $output == "$2" ]] && return
  printf '%s\n--- expected:\n%s\n--- got:\n%s\n' "$1" "$2" "$output"
  failures=$((failures + 1))
}

cat >"$summary" <<'TEXT'
80% tests passed, 0 tests failed out of 5

The following tests did not run:
	  1 - Saves.AStrayThatCannotBeRemovedIsNamedAndTheFolderOpensAllTheSame (Skipped)
	  2 - Headless.SkipsWithoutAWord (Skipped)
	  4 - Run.TellsWhatToInstallWithoutRoot (Skipped)
	  5 - Run.SaysNothing (Skipped)
TEXT
expect "the skipped ones" "Why they were skipped:
  Saves.AStrayThatCannotBeRemovedIsNamedAndTheFolderOpensAllTheSame: no file can be kept from removal here: Operation not permitted
  Headless.SkipsWithoutAWord: (no reason given)
  Run.TellsWhatToInstallWithoutRoot: only root can run a script as another user here
  Run.SaysNothing: (no reason given)"

echo "100% tests passed, 0 tests failed out of 5" >"$summary"
expect "none skipped" ""

((failures == 0)) || exit 1
echo "2 passed, 0 failed"
