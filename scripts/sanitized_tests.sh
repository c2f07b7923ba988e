#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs them, on the embedded database file and
# again on a throwaway PostgreSQL server (on_both_backends.sh); any report of
# either sanitizer fails the run.
#
#   scripts/sanitized_tests.sh        (after scripts/setup.sh)
#
# KESTROVA_SANITIZED_BUILD_DIR chooses the folder (default build-asan at the
# top of the clone); KESTROVA_JOBS the parallel jobs (default: every core).
# Leaks are reported at each test program's exit; the only ones let through
# are those of the font and drawing libraries named in lsan.supp.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTROVA_SANITIZED_BUILD_DIR:-$here/build-asan}"
jobs="${KESTROVA_JOBS:-$(nproc)}"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Warnings stop this build as they stop the normal one (CMakeLists.txt),
# but for GCC's -Wmaybe-uninitialized: the sanitizers' instrumentation
# makes it report, by GCC's own manual, values that are set on every road
# (here: moves of the standard library's variants and vectors). The normal
# build, of the same sources, still reports it.
warnings="-Wno-maybe-uninitialized"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTROVA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize $warnings" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$build" --parallel "$jobs"

# A report stops the program with a failing exit status, so that its test
# fails: the first error for ASan (a use of a finished stack frame and an
# order of static initialisation included), any undefined behaviour for
# UBSan (recovery is compiled out above), any leak at exit for LSan.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"

cd "$build"
exec "$here/scripts/on_both_backends.sh" ctest --output-on-failure --parallel "$jobs" --timeout 600
