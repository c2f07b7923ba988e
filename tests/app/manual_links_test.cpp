// The manuals of the source tree lead where they say: every link of one to
// a file of the tree (a Markdown link with no scheme) names a file that is
// there, so that a section moved to another file is still found; and the
// runtime's manual names each of its files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/running_program.h"

namespace kestrova_app_test {
namespace {

// The targets of the Markdown links "[text](target)" of `text` that lead
// into the tree: no scheme, no anchor of the same page.
std::vector<std::string> TreeLinks(const std::string& text) {
  static const std::regex link(R"(\]\(([^)\s#]+)(#[^)\s]*)?\))");
  std::vector<std::string> targets;
  for (std::sregex_iterator at(text.begin(), text.end(), link), end; at != end; ++at) {
    const std::string target = (*at)[1];
    if (target.find("://") == std::string::npos && !target.starts_with("mailto:")) targets.push_back(target);
  }
  return targets;
}

TEST(ManualLinksTest, EveryLinkIntoTheTreeNamesAFileThatIsThere) {
  const std::filesystem::path source(KESTROVA_SOURCE_DIR);
  size_t links = 0;
  for (const char* manual : {"README.md", "docs/server.md", "kelvaro/README.md", "runtime/README.md"}) {
    SCOPED_TRACE(manual);
    const std::filesystem::path path = source / manual;
    ASSERT_TRUE(std::filesystem::exists(path));
    for (const std::string& target : TreeLinks(ReadFile(path))) {
      ++links;
      EXPECT_TRUE(std::filesystem::exists(path.parent_path() / target)) << target;
    }
  }
  // The README leads to the server's administration.
  EXPECT_THAT(TreeLinks(ReadFile(source / "README.md")), ::testing::Contains("docs/server.md"));
  EXPECT_GT(links, 0u);
}

// runtime/README.md gives each file of runtime/ its role: a file is named
// there by its name, or with its group as "stem.*".
TEST(ManualLinksTest, TheRuntimesReadmeNamesEveryFileOfTheRuntime) {
  const std::filesystem::path runtime = std::filesystem::path(KESTROVA_SOURCE_DIR) / "runtime";
  const std::string readme = ReadFile(runtime / "README.md");
  ASSERT_FALSE(readme.empty());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(runtime)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != ".h" && file.extension() != ".cpp") continue;
    const std::string name = file.filename().string();
    const std::string group = file.stem().string() + ".*";
    EXPECT_TRUE(readme.find("`" + name + "`") != std::string::npos || readme.find(group) != std::string::npos)
        << std::filesystem::relative(file, runtime);
  }
}

}  // namespace
}  // namespace kestrova_app_test
