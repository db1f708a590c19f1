# Sourced by the tests written in bash. test_folder NAME makes the test's
# own folder under TEST_TMPDIR (default /tmp) and names it in $work: removed
# when the test ends with status 0, kept and named when it fails. It is the
# TMPDIR of what the test runs too (windres leaves empty files there).
test_folder() {
  work=$(mktemp -d "${TEST_TMPDIR:-/tmp}/tolvex_$1.XXXXXX")
  export TMPDIR=$work
  trap "test_folder_end $1" EXIT
}

test_folder_end() {
  local status=$?
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "$1 failed: its files are kept in $work" >&2
  fi
}
