// The built program run as a person runs it: in a fresh folder of its own,
// with a database that is not made yet (the program makes it, with the demo
// data and the log-on library's account), an actions file and the
// arguments given, no terminal on standard input, and the output kept.
// The database is a file of that folder, or, when the tests run against a
// database server (tests/support/test_database.h), an empty database on
// it, which the first run makes as its owner and every later run works on
// as the workstations' role; then the program is a copy of the built one in the folder, with a
// source tree of its own whose var/ holds the files that the program keeps
// for a database on a server.
// An installed copy of the program is run the same way, from that folder,
// choosing its database itself.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_database.h"

namespace kestrova_app_test {

struct Outcome {
  int exit_status = -1;  // -1 when the program did not end normally
  std::string output;    // standard output, with standard error unless kept apart
  std::string errors;    // standard error when it was kept apart (RunApart), else ""
};

// A run of the program started and not yet waited for.
struct Launched {
  pid_t pid = -1;  // -1 when it could not be started
  std::filesystem::path output;
};

struct Command;

class RunningProgram {
 public:
  // The built program, with its database in the run's folder or on the
  // test server.
  RunningProgram();
  // The program at `program` (an installed copy), run with the run's folder
  // as its working folder and no database named for it.
  explicit RunningProgram(std::filesystem::path program);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Runs the program with `arguments` and, unless `actions` is empty, an
  // actions file holding `actions` (--script); `settings` are further
  // "NAME=value" entries of its environment, each in place of the test's
  // own setting of that name (KESTROVA_DATABASE too). Waits for its end.
  Outcome Run(const std::vector<std::string>& arguments, const std::string& actions,
              const std::vector<std::string>& settings = {});
  // The same, keeping the program's standard error apart from its standard
  // output.
  Outcome RunApart(const std::vector<std::string>& arguments, const std::string& actions,
                   const std::vector<std::string>& settings = {});
  // Runs the program with `arguments` and `piped` written to its standard
  // input through a pipe, as in "cat actions | kestrova". Waits for its end.
  Outcome RunPiped(const std::vector<std::string>& arguments, const std::string& piped,
                   const std::vector<std::string>& settings = {});

  // Runs the README's worked example examples/`name` as it stands
  // (tests/app/worked_example.h): the file itself as the actions file, with
  // the log-on arguments of its first line (a failure of the test when that
  // line is not the command that runs it), from the run's folder, where a
  // file that it names by a relative path is written. Waits for its end.
  Outcome RunExample(const std::string& name);

  // Starts the program as Run does, without waiting for its end, so that
  // several runs can work at once; Finish waits. The output is kept in the
  // run's folder: one launch at a time per RunningProgram.
  Launched Launch(const std::vector<std::string>& arguments, const std::string& actions,
                  const std::vector<std::string>& settings = {});
  // Waits for the end of `launched`; a run still going after `limit` is
  // killed (a failure of the test, exit_status -1).
  static Outcome Finish(const Launched& launched, std::chrono::seconds limit);

  // The built program's path.
  static std::string Program();
  // The path of the program that this runs.
  const std::filesystem::path& program() const { return program_; }
  // The environment a run has: the test's own without the program's
  // settings, then `settings` and, for the built program, the database of
  // this folder and on a server the run's own role for the log-on library,
  // unless `settings` names them.
  std::vector<std::string> Environment(const std::vector<std::string>& settings) const;

  const std::filesystem::path& folder() const { return fresh_.folder().path(); }
  // The built program's database, as KESTROVA_DATABASE names it for the
  // run that makes it: on a server as its owner. The runs on a database
  // made log on as a workstation (workstation_database).
  const std::string& database() const { return fresh_.location(); }
  const std::string& workstation_database() const { return fresh_.workstation_location(); }
  bool on_server() const { return fresh_.on_server(); }
  // The user name of the log-on library's account that the program makes:
  // on a server the run's own role.
  std::string logon_user() const { return on_server() ? role_.name() : "kelvaro"; }
  // Whether a wrong password of the log-on library's account is refused: on
  // a server that trusts every log-on of its machine it is not.
  bool logon_passwords_checked() const { return !on_server() || role_.PasswordsChecked(database()); }
  // Whether the database has been made: the file is there, or the server
  // database holds the hospital's tables.
  bool DatabaseMade() const;
  // Where the program keeps the files that go with its database: the
  // folder of the database file, or for a server database the data folder
  // of the program's source tree (var/).
  std::filesystem::path data_folder() const;
  std::filesystem::path logon_settings() const { return data_folder() / "kelvaro.settings"; }

 private:
  // Starts the program; `piped`, when given, is its standard input.
  Outcome Start(const std::vector<std::string>& arguments, const std::string& actions,
                const std::vector<std::string>& settings, bool errors_apart,
                const std::string* piped = nullptr);

  // The command that runs the program so, its actions file written.
  Command Prepare(const std::vector<std::string>& arguments, const std::string& actions,
                  const std::vector<std::string>& settings, bool errors_apart,
                  const std::string* piped) const;

  // Copies the built program into the run's folder with a source tree of
  // its own (the definitions and scripts of the real one, an empty var/)
  // and the built libraries beside it; the copy's path.
  std::filesystem::path CopyOfTheProgram() const;

  // The log-on library's role that the program makes on the server
  // (KESTROVA_LOGON_USER): one of the run's own, dropped after the database.
  testsupport::ThrowawayRole role_;
  testsupport::FreshDatabase fresh_{"kestrova_app_test_"};
  std::filesystem::path program_;
  bool installed_ = false;
};

// Runs the command `argv` (its program named by its path) in the test's
// environment, with no input, and keeps its output, standard error with it,
// in `output_file`. Waits for its end.
Outcome RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& output_file);

// The text of a file.
std::string ReadFile(const std::filesystem::path& path);

// The local date `days` from today, as "yyyy-mm-dd".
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
