/*
 * Starts a built program as a child process, waits for it and hands back its exit status and
 * output, and cuts that output into the parts that belong to single commands. A run goes through
 * Prepare, which gathers arguments, environment and file names into a Command, then Spawn, which
 * starts it, and Await, which reaps it; Execute joins the last two, while Launch and Finish keep
 * them apart. Runs of one RunningProgram share its folder, where the actions, output and error
 * files have fixed names, so a later run overwrites them and an Outcome holds copies of the text.
 * Environment looks at the state of the database before a run to choose the location the program
 * is given.
 */
#include "tests/app/running_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "sqldb/database.h"
#include "tests/app/worked_example.h"

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace kestrova_app_test {

namespace {

// The name of an environment entry "NAME=value".
std::string_view EntryName(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The environment of the test without the program's own settings, which
// each run sets itself, and without the settings named in `replaced`.
std::vector<std::string> CleanEnvironment(const std::vector<std::string>& replaced) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.starts_with("KESTROVA_") || text.starts_with("KELVARO_")) continue;
    // Whole names are compared, not prefixes or values: a replaced "LANG=C" drops "LANG=de_DE" but
    // keeps "LANGUAGE=de". Without this the child would get two entries of one name and might read
    // the old one.
    const auto same_name = [&](const std::string& other) { return EntryName(other) == EntryName(text); };
    if (std::any_of(replaced.begin(), replaced.end(), same_name)) continue;
    kept.push_back(text);
  }
  return kept;
}

// The null-terminated array that posix_spawn takes for arguments and environment. The pointers
// borrow the strings' own buffers, so `texts` must outlive the result and stay unchanged while it
// is used.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

// A command to start: what it runs with, and where its output goes.
struct Command {
  // The first element is also the path of the file to start; it must be there, and PATH is not
  // searched for it.
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  std::filesystem::path output;
  std::filesystem::path errors;          // empty: standard error goes with the output
  std::filesystem::path working_folder;  // empty: the test's own
  // Borrowed, so the string must live until Spawn has copied it into the pipe. An empty string
  // still counts as input: it gives a pipe that is at its end at once.
  const std::string* input = nullptr;    // piped to standard input; nullptr: none
};

namespace {

// Writes all of `text` to `fd`; false when a write fails.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure too, or the loop could go round for ever.
    if (written <= 0) return false;
    // A write may take only part of the text: of 10 bytes with 4 written, the next round sends the
    // remaining 6.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A pipe that already holds all of `text`, its write end closed: the read
// end, or -1 when it cannot be made. The whole text waits in the pipe before
// the program starts, so that no write meets a reader that has gone: it
// must fit the pipe's buffer.
int PipeHolding(const std::string& text) {
  int ends[2] = {-1, -1};
  // Close-on-exec keeps the child from inheriting these two descriptors; the copy that Spawn makes
  // as standard input does not carry the flag.
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  // The size is checked before writing, because a blocking write of more than the pipe holds would
  // wait for ever with nobody reading yet. If fcntl fails, its -1 is below any size, so the text
  // counts as not fitting.
  const bool filled =
      static_cast<long>(text.size()) <= fcntl(ends[1], F_GETPIPE_SZ) && WriteAll(ends[1], text);
  // With no write end left open, the reader meets the end of input right after the text.
  close(ends[1]);
  if (filled) return ends[0];
  close(ends[0]);
  return -1;
}

// Starts `command`: its process, or -1 (a failure added) when it cannot
// be started.
pid_t Spawn(Command& command) {
  const int input = command.input == nullptr ? -1 : PipeHolding(*command.input);
  if (command.input != nullptr && input < 0) {
    ADD_FAILURE() << "cannot pipe the program's input";
    return -1;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (input < 0) {
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&files, input, STDIN_FILENO);
  }
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, command.output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (command.errors.empty()) {
    // Runs after standard output is opened, since file actions are carried out in the order they
    // are added. The duplicate shares one file offset with it, so the two streams follow each
    // other in the file; opening the file a second time would let them overwrite one another.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, command.errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (!command.working_folder.empty()) {
    // Added after the opens, so relative output paths are still taken from the test's own folder,
    // whereas a relative argv[0] is looked up from the new one.
    posix_spawn_file_actions_addchdir_np(&files, command.working_folder.c_str());
  }
  // Taken only now that the command is complete: a later change to either vector could leave the
  // pointers dangling.
  std::vector<char*> argv_pointers = Pointers(command.argv);
  std::vector<char*> env_pointers = Pointers(command.environment);
  pid_t child = 0;
  // The result is an error number, 0 for success; errno is not what tells the outcome here.
  const int spawned = posix_spawn(&child, command.argv[0].c_str(), &files, nullptr, argv_pointers.data(),
                                  env_pointers.data());
  posix_spawn_file_actions_destroy(&files);
  // The child has its own copy as standard input, so the test's end is closed whether or not the
  // start succeeded.
  if (input >= 0) close(input);
  EXPECT_EQ(spawned, 0) << "cannot start " << command.argv[0];
  return spawned == 0 ? child : -1;
}

// Waits for the end of `child` and gives its exit status, or -1 when it
// did not end normally. With a `limit`, a child still running then is
// killed (a failure added).
int Await(pid_t child, std::optional<std::chrono::seconds> limit) {
  // Without a limit this deadline is already past, which does no harm: waitpid then blocks and
  // does not return 0, the one case in which the deadline is looked at.
  const auto deadline = std::chrono::steady_clock::now() + limit.value_or(std::chrono::seconds(0));
  int status = 0;
  pid_t ended = 0;
  // 0 means that the child still runs, which only WNOHANG reports; an interrupted wait is simply
  // repeated.
  while ((ended = waitpid(child, &status, limit ? WNOHANG : 0)) == 0 ||
         (ended < 0 && errno == EINTR)) {
    if (ended == 0 && std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << "the program " << child << " still ran after " << limit->count() << " s: killed";
      kill(child, SIGKILL);
      // Without a limit the next waitpid blocks until the killed child is reaped, so no zombie
      // stays behind and the failure is added once.
      limit.reset();  // wait for the killed one's end
      continue;
    }
    // The child is polled, so its end or the passing of the limit may be noticed some 50 ms late.
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(ended, child);
  // A child ended by a signal, SIGKILL above included, has no exit status and gives -1.
  return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `command` and waits for its end.
Outcome Execute(Command command) {
  Outcome outcome;
  const pid_t child = Spawn(command);
  // Returns before the files are read, so that output left by an earlier run is not taken for this
  // one's; the status keeps its default of -1.
  if (child < 0) return outcome;
  outcome.exit_status = Await(child, std::nullopt);
  outcome.output = ReadFile(command.output);
  if (!command.errors.empty()) outcome.errors = ReadFile(command.errors);
  return outcome;
}

}  // namespace

// A file that is missing or cannot be read gives "", just as an empty one does, and no failure is
// added.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Day(int days) {
  // Counts in steps of 24 hours from this moment, negative for the past: Day(-1) is the local date
  // 86400 seconds ago.
  const time_t moment = time(nullptr) + static_cast<time_t>(days) * 24 * 60 * 60;
  struct tm local {};
  localtime_r(&moment, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Members are initialised in the order of their declaration, so fresh_ must stay declared before
// program_: on_server() and the folder that CopyOfTheProgram fills both come from it.
RunningProgram::RunningProgram() : program_(on_server() ? CopyOfTheProgram() : std::filesystem::path(Program())) {}

// With installed_ set, Environment adds no KESTROVA_DATABASE of its own and Prepare makes the
// run's folder the working folder.
RunningProgram::RunningProgram(std::filesystem::path program) : program_(std::move(program)), installed_(true) {}

RunningProgram::~RunningProgram() = default;

// Lays out bin/, lib/ and source/ side by side in the run's folder. Most steps only record a
// failure and go on, so the path comes back even when the copy is incomplete.
std::filesystem::path RunningProgram::CopyOfTheProgram() const {
  namespace fs = std::filesystem;
  const fs::path source = folder() / "source";
  const fs::path copy = folder() / "bin" / "kestrova";
  std::error_code failure;
  for (const fs::path& made : {source / "module", source / "var", folder() / "bin", folder() / "lib"}) {
    fs::create_directories(made, failure);
    EXPECT_FALSE(failure) << made << ": " << failure.message();
  }
  // The definitions and db/ are links into the real source tree, so a write through them would
  // change the real files; var/ is a real folder of this run alone.
  fs::create_directory_symlink(fs::path(KESTROVA_SOURCE_DIR) / "module" / "datawindows",
                               source / "module" / "datawindows", failure);
  EXPECT_FALSE(failure) << failure.message();
  fs::create_directory_symlink(fs::path(KESTROVA_SOURCE_DIR) / "db", source / "db", failure);
  EXPECT_FALSE(failure) << failure.message();
  // A link of the program's file where the file system allows one: the
  // program finds its places from its own file's path, which a symbolic
  // link would not change.
  fs::create_hard_link(Program(), copy, failure);
  // A successful copy clears `failure` again, so the check below fails only when both ways did.
  if (failure) fs::copy_file(Program(), copy, failure);
  EXPECT_FALSE(failure) << "cannot copy the program: " << failure.message();
  // The path is relative to bin/, where this file lies, and so leads to the source folder made
  // above.
  std::ofstream(copy.parent_path() / "kestrova.source-tree") << "../source\n";
  for (const fs::directory_entry& library : fs::directory_iterator(fs::path(KESTROVA_BINARY_DIR) / "lib")) {
    fs::create_symlink(library.path(), folder() / "lib" / library.path().filename(), failure);
    EXPECT_FALSE(failure) << library.path() << ": " << failure.message();
  }
  return copy;
}

std::filesystem::path RunningProgram::data_folder() const {
  return on_server() ? folder() / "source" / "var" : folder();
}

bool RunningProgram::DatabaseMade() const {
  if (!on_server()) return std::filesystem::exists(database());
  sqldb::Error error;
  std::unique_ptr<sqldb::Database> db = sqldb::Database::Open(database(), false, &error);
  EXPECT_NE(db, nullptr) << error.text;
  if (db == nullptr) return false;
  bool made = false;
  // One table stands for the whole schema: once it exists, the database counts as made and
  // Environment stops choosing the owner's location.
  error = db->HasTable("hl_hlqxsb", &made);
  EXPECT_TRUE(error.ok()) << error.text;
  return made;
}

Outcome RunningProgram::Run(const std::vector<std::string>& arguments, const std::string& actions,
                            const std::vector<std::string>& settings) {
  return Start(arguments, actions, settings, /*errors_apart=*/false);
}

Outcome RunningProgram::RunApart(const std::vector<std::string>& arguments, const std::string& actions,
                                 const std::vector<std::string>& settings) {
  return Start(arguments, actions, settings, /*errors_apart=*/true);
}

Outcome RunningProgram::RunPiped(const std::vector<std::string>& arguments, const std::string& piped,
                                 const std::vector<std::string>& settings) {
  // Empty actions mean no --script, so the text reaches the program through standard input alone.
  // The pointer to `piped` stays good because Start returns only after the run has ended.
  return Start(arguments, "", settings, /*errors_apart=*/false, &piped);
}

Outcome RunningProgram::RunExample(const std::string& name) {
  const WorkedExample example = ReadWorkedExample(name);
  EXPECT_EQ(example.fault, "") << example.file;
  // An example that could not be read properly is not run; the caller gets the default status of
  // -1.
  if (!example.fault.empty()) return Outcome{};
  // Passing no actions keeps Prepare from writing a script and adding its own --script; the
  // example's file is named in its place below.
  Command command = Prepare(example.logon, "", {}, /*errors_apart=*/false, nullptr);
  command.argv.push_back("--script");
  command.argv.push_back(example.file.string());
  command.working_folder = folder();
  return Execute(std::move(command));
}

std::string RunningProgram::Program() { return KESTROVA_BINARY_DIR "/bin/kestrova"; }

std::vector<std::string> RunningProgram::Environment(const std::vector<std::string>& settings) const {
  std::vector<std::string> given = settings;
  const auto names_database = [](const std::string& entry) { return EntryName(entry) == "KESTROVA_DATABASE"; };
  // The database is looked at anew for each run, so the switch from owner to workstation comes by
  // itself after the run that made it. An entry in `settings` skips this look altogether.
  if (!installed_ && std::none_of(given.begin(), given.end(), names_database)) {
    // The first run, which makes the schema, as the database's owner; the
    // runs on a database made as a workstation.
    given.push_back("KESTROVA_DATABASE=" + (DatabaseMade() ? fresh_.workstation_location() : database()));
  }
  const auto names_role = [](const std::string& entry) { return EntryName(entry) == "KESTROVA_LOGON_USER"; };
  if (on_server() && std::none_of(given.begin(), given.end(), names_role)) {
    given.push_back("KESTROVA_LOGON_USER=" + role_.name());
  }
  // Comes after the defaults are added, so that the test's own values for those names are dropped
  // as well as the ones that `settings` replaces.
  std::vector<std::string> environment = CleanEnvironment(given);
  environment.insert(environment.end(), given.begin(), given.end());
  return environment;
}

Outcome RunningProgram::Start(const std::vector<std::string>& arguments, const std::string& actions,
                              const std::vector<std::string>& settings, bool errors_apart,
                              const std::string* piped) {
  return Execute(Prepare(arguments, actions, settings, errors_apart, piped));
}

Launched RunningProgram::Launch(const std::vector<std::string>& arguments, const std::string& actions,
                                const std::vector<std::string>& settings) {
  Command command = Prepare(arguments, actions, settings, /*errors_apart=*/false, nullptr);
  // The command may go out of scope here, as the child no longer needs its strings once Spawn has
  // returned; only the output path is kept for Finish.
  return Launched{Spawn(command), command.output};
}

// Call it once for each launch: the child is reaped here, and a second wait would find no such
// process and add a failure.
Outcome RunningProgram::Finish(const Launched& launched, std::chrono::seconds limit) {
  Outcome outcome;
  if (launched.pid < 0) return outcome;
  outcome.exit_status = Await(launched.pid, limit);
  outcome.output = ReadFile(launched.output);
  return outcome;
}

// Gathers all that a run needs and starts nothing. Arguments come first and the script last:
// {"--user", "10007"} with actions gives the program's path, --user 10007, then --script and the
// path of actions.txt.
Command RunningProgram::Prepare(const std::vector<std::string>& arguments, const std::string& actions,
                                const std::vector<std::string>& settings, bool errors_apart,
                                const std::string* piped) const {
  Command command;
  command.argv = {program_.string()};
  command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
  if (!actions.empty()) {
    const std::filesystem::path script = folder() / "actions.txt";
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the program can read it.
    std::ofstream(script, std::ios::binary) << actions;
    command.argv.push_back("--script");
    command.argv.push_back(script.string());
  }
  command.environment = Environment(settings);
  command.output = folder() / "output.txt";
  if (errors_apart) command.errors = folder() / "errors.txt";
  if (installed_) command.working_folder = folder();
  command.input = piped;
  return command;
}

Outcome RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& output_file) {
  Command command;
  command.argv = argv;
  // Nothing is replaced here, yet settings that start with KESTROVA_ or KELVARO_ are still left
  // out.
  command.environment = CleanEnvironment({});
  command.output = output_file;
  return Execute(std::move(command));
}

namespace {

// The closing line break makes the match cover the whole command: the prompt for "bar" is not
// found where "bar x" was read.
std::string Prompt(const std::string& command) { return "命令> " + command + "\n"; }

}  // namespace

std::string After(const std::string& output, const std::string& command) {
  const size_t at = output.rfind(Prompt(command));
  return at == std::string::npos ? "" : output.substr(at);
}

// The result begins with the prompt line itself. Where "a" printed 1 and then "b" printed 2, Turn
// for "a" gives its prompt line and the 1, while After also gives all that belongs to "b".
std::string Turn(const std::string& output, const std::string& command) {
  const size_t at = output.rfind(Prompt(command));
  if (at == std::string::npos) return "";
  // Starts one byte further on, or the search would find this command's own prompt. Any prompt
  // ends the cut, even a last one with no command after it.
  const size_t next = output.find("命令> ", at + 1);
  return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

std::string Between(const std::string& output, const std::string& first, const std::string& second) {
  const size_t from = output.find(Prompt(first));
  if (from == std::string::npos) return "";
  // Searching from `from` passes over a `second` that was read before `first`. If none follows,
  // the cut runs to the end of the output.
  const size_t to = output.find(Prompt(second), from);
  return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

}  // namespace kestrova_app_test
