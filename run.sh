#!/usr/bin/env bash
# The two commands of the README:
#   ./run.sh demo [args]  set up, build, and run the program on the demo database
#   ./run.sh test         set up, build, and run every test, on the embedded
#                         database file and again on a throwaway PostgreSQL
#                         server (scripts/on_both_backends.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${KESTROVA_BUILD_DIR:-$here/build}"

bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel

case "${1:-}" in
  demo)
    shift
    exec "$build/bin/kestrova" "$@"
    ;;
  test)
    cd "$build"
    exec "$here/scripts/on_both_backends.sh" ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    ;;
  *)
    echo "usage: $0 demo [args] | test" >&2
    exit 2
    ;;
esac
