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
  // Runs the program with `arguments` and `piped` written to its standard
  // input through a pipe, as in "cat actions | kestrova". Waits for its end.
  Outcome RunPiped(const std::vector<std::string>& arguments, const std::string& piped,
                   const std::vector<std::string>& settings = {});

  // The program's path, and the environment it runs in: the test's own
  // without the program's settings, then the database of this folder and
  // `settings`.
  static std::string Program();
  std::vector<std::string> Environment(const std::vector<std::string>& settings) const;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path database() const { return folder_ / "hospital.db"; }
  std::filesystem::path logon_settings() const { return folder_ / "kelvaro.settings"; }

 private:
  // Starts the program as `argv`, its standard input /dev/null or, with
  // `piped`, a pipe that carries that text; waits for its end.
  Outcome Spawn(std::vector<std::string> argv, const std::vector<std::string>& settings,
                const std::string* piped);

  std::filesystem::path folder_;
};

// The text of a file.
std::string ReadFile(const std::filesystem::path& path);

// The local date `days` days from today, as "yyyy-mm-dd".
std::string Day(int days);

// Cuts of the program's output at the prompts of the commands it read
// ("命令> COMMAND"); each is empty when the command was never read.
// From the last time it read `command` to the end.
std::string After(const std::string& output, const std::string& command);
// From the last time it read `command` to the next command it read: what
// that one command printed.
std::string Turn(const std::string& output, const std::string& command);
// From the first time it read `first` to the first time after that it read
// `second` (or the end).
std::string Between(const std::string& output, const std::string& first, const std::string& second);

}  // namespace kestrova_app_test
