# Sourced by the scripts that start a service for a command (a test server,
# an X server): run_in_front CMD... runs CMD as a child that is waited for,
# with this script's standard input, so that a signal to the script is
# handled at once: CMD is told to end (TERM: a child started this way
# ignores INT) and is waited for before the service stops under it. Ends
# the script with CMD's exit status, or 128 and the signal's number.
run_in_front() {
  "$@" <&0 &
  child=$!
  end_command() {
    kill -TERM "$child" 2>/dev/null || true
    wait "$child" || true
    exit "$1"
  }
  trap 'end_command 129' HUP
  trap 'end_command 130' INT
  trap 'end_command 143' TERM
  status=0
  wait "$child" || status=$?
  exit "$status"
}
