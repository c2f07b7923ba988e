// The frame of a benchmark program's main.
//
// A set-up that fails throws (scratch_database.h); the program then reports
// why, under its own name, and ends with exit status 2, so that no figures
// of a failed set-up are taken for measurements.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>

namespace kestrova::bench {

// Runs `run` and answers its exit status, or 2 when it threw.
inline int RunProgram(const char* program, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program, error.what());
    return 2;
  }
}

}  // namespace kestrova::bench
