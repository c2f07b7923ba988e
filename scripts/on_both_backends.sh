#!/usr/bin/env bash
# Runs a test command twice: on the embedded database file, then against a
# throwaway PostgreSQL cluster (scripts/with_test_server.sh); each run is
# announced, and the end says which of them failed. Fails when either does.
#
#   scripts/on_both_backends.sh CMD [ARG...]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi

unset KESTROVA_TEST_SERVER  # the first run is on the file, whatever the caller set

echo "=== tests on the embedded database file ==="
"$@"
on_file=$?

echo "=== tests on the PostgreSQL server ==="
"$here/with_test_server.sh" "$@"
on_server=$?

# Says how one run ended.
outcome() { if [ "$2" -eq 0 ]; then echo "$1: passed"; else echo "$1: FAILED (status $2)"; fi; }
outcome "tests on the embedded database file" "$on_file"
outcome "tests on the PostgreSQL server" "$on_server"
[ "$on_file" -eq 0 ] && [ "$on_server" -eq 0 ]
