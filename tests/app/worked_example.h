// The README's worked examples: the actions files of examples/ in the
// source tree, which a person runs as they stand. Each one's first line is
// the command that runs it, a comment of the actions file:
//   # ./run.sh demo --user 10001 --password demo10001 --script examples/NAME
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestrova_app_test {

struct WorkedExample {
  std::filesystem::path file;       // its path in the source tree
  std::string command_line;         // its first line without "# "
  std::vector<std::string> logon;   // the arguments between "demo" and "--script"
  // The fault of its first line ("" when it is the command that runs the
  // file): no such file, no command, or a command that runs another file.
  std::string fault;
};

// The example examples/`name`, read from the source tree.
WorkedExample ReadWorkedExample(const std::string& name);

// The names of every file of examples/, in order.
std::vector<std::string> WorkedExampleNames();

}  // namespace kestrova_app_test
