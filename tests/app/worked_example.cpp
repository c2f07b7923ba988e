/*
 * Reads the command on an example's first line, checks that it runs that same file, and cuts the
 * log-on arguments out of it. On the first fault the reader returns at once, so the fields it
 * would fill later stay empty.
 */
#include "tests/app/worked_example.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kestrova_app_test {

namespace {

const std::filesystem::path& ExamplesFolder() {
  static const std::filesystem::path folder = std::filesystem::path(KESTROVA_SOURCE_DIR) / "examples";
  return folder;
}

constexpr char kCommandStart[] = "# ./run.sh demo ";

}  // namespace

WorkedExample ReadWorkedExample(const std::string& name) {
  WorkedExample example;
  example.file = ExamplesFolder() / name;
  std::ifstream in(example.file, std::ios::binary);
  std::string first;
  if (!in || !std::getline(in, first)) {
    example.fault = "cannot read " + example.file.string();
    return example;
  }
  if (!first.starts_with(kCommandStart)) {
    example.fault = "its first line is not \"" + std::string(kCommandStart) + "...\": " + first;
    return example;
  }
  example.command_line = first.substr(2);
  // sizeof counts the closing NUL, so one less is the prefix's length, and the words start right
  // after "demo ".
  std::istringstream words(first.substr(sizeof kCommandStart - 1));
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word);
  const auto script = std::find(arguments.begin(), arguments.end(), "--script");
  const std::vector<std::string> expected_tail = {"--script", "examples/" + name};
  // Everything from the first --script on must be exactly these two words, so an argument after
  // the file name is a fault too.
  if (script == arguments.end() || std::vector<std::string>(script, arguments.end()) != expected_tail) {
    example.fault = "its first line does not end with \"--script examples/" + name + "\": " + first;
    return example;
  }
  example.logon.assign(arguments.begin(), script);
  return example;
}

std::vector<std::string> WorkedExampleNames() {
  std::vector<std::string> names;
  std::error_code failure;
  // With the error code, a folder that cannot be opened gives no names instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder(), failure)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kestrova_app_test
