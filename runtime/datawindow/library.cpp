#include "runtime/datawindow/library.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

namespace fs = std::filesystem;

bool ReadFile(const fs::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return !in.bad();
}

std::mutex library_mutex;
std::shared_ptr<const Library> process_library;

}  // namespace

std::unique_ptr<Library> Library::Load(const std::string& directory, std::string* error) {
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) {
    if (error) *error = directory + ": " + ec.message();
    return nullptr;
  }
  auto library = std::make_unique<Library>();
  for (const fs::directory_entry& entry : it) {
    const fs::path& path = entry.path();
    if (path.extension() != ".json" || !entry.is_regular_file()) continue;
    std::string text;
    if (!ReadFile(path, &text)) {
      if (error) *error = path.string() + ": cannot be read";
      return nullptr;
    }
    std::string fault;
    std::shared_ptr<const Definition> definition = Definition::Parse(text, &fault);
    if (!definition) {
      if (error) *error = path.string() + ": " + fault;
      return nullptr;
    }
    if (definition->name != ToLower(path.stem().string())) {
      if (error) *error = path.string() + ": defines \"" + definition->name + "\"";
      return nullptr;
    }
    if (library->Find(definition->name)) {
      if (error) *error = path.string() + ": \"" + definition->name + "\" is defined twice";
      return nullptr;
    }
    library->Add(std::move(definition));
  }
  return library;
}

void Library::Add(std::shared_ptr<const Definition> definition) {
  std::string name = definition->name;
  definitions_[name] = std::move(definition);
}

std::shared_ptr<const Definition> Library::Find(std::string_view name) const {
  auto it = definitions_.find(ToLower(name));
  return it == definitions_.end() ? nullptr : it->second;
}

std::vector<std::string> Library::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, unused] : definitions_) names.push_back(name);
  return names;
}

void SetDataWindowLibrary(std::shared_ptr<const Library> library) {
  std::lock_guard<std::mutex> lock(library_mutex);
  process_library = std::move(library);
}

std::shared_ptr<const Library> DataWindowLibrary() {
  std::lock_guard<std::mutex> lock(library_mutex);
  return process_library;
}

}  // namespace rt::dw
