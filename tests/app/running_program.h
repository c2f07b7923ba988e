// The built program run as a person runs it: in a fresh folder of its own,
// with a database file that does not exist yet (the program makes it, with
// the demo data and the log-on library's account), an actions file and the
// arguments given, no terminal on standard input, and the output kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrova_app_test {

struct Outcome {
  int exit_status = -1;  // -1 when the program did not end normally
  std::string output;    // standard output and standard error together
};

class RunningProgram {
 public:
  RunningProgram();
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Runs the program with `arguments` and, unless `actions` is empty, an
  // actions file holding `actions` (--script); `settings` are further
  // "NAME=value" entries of its environment. Waits for its end.
  Outcome Run(const std::vector<std::string>& arguments, const std::string& actions,
              const std::vector<std::string>& settings = {});

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path database() const { return folder_ / "hospital.db"; }
  std::filesystem::path logon_settings() const { return folder_ / "kelvaro.settings"; }

 private:
  std::filesystem::path folder_;
};

// The text of a file.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace kestrova_app_test
