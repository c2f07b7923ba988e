#!/usr/bin/env bash
# The two commands of the README:
#   ./run.sh demo [args]  set up, build the program and what it loads, and run it
#                         on the demo database
#   ./run.sh test         set up, build everything, and run every test, on the embedded
#                         database file and again on a throwaway PostgreSQL
#                         server (scripts/on_both_backends.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${KESTROVA_BUILD_DIR:-$here/build}"

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

case "${1:-}" in
  demo)
    shift
    # Only what the demo runs: the program (kestrova_app), the module library
    # and the log-on library that it loads by name at start (kestrova,
    # kelvaro), with the runtime, the database and the host they link; the
    # program's target also builds the desktop library where Qt is found.
    # The DataWindow definitions and the database scripts are read from the
    # clone. No test and no benchmark.
    cmake --build "$build" --parallel --target kestrova_app kestrova kelvaro
    exec "$build/bin/kestrova" "$@"
    ;;
  test)
    cmake --build "$build" --parallel
    cd "$build"
    exec "$here/scripts/on_both_backends.sh" ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    ;;
  *)
    echo "usage: $0 demo [args] | test" >&2
    exit 2
    ;;
esac
