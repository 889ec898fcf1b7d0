# Sourced by the scripts that build before they run something: keeps a good build quiet and
# shows everything the build said when it fails.

# quietly <command...>: runs the command with its output held back; on failure prints that
# output to standard error and returns the command's status.
quietly() {
  local log status=0
  log="$(mktemp)"
  "$@" > "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "failed ($status): $*" >&2
  fi
  rm -f "$log"
  return "$status"
}
