/*
 * Keeps a map from lower-case name to definition, where a folder listing supplies only file paths
 * and the first lookup of a name does the reading. Load fills the map, Find calls Read for an
 * entry not yet read, and Add puts in an entry that needs no reading. Each entry ends up with
 * either a definition or the text of its fault, and later lookups answer from that. A separate
 * process-wide pointer, guarded by its own mutex, hands one library to its callers.
 */
#include "runtime/datawindow/library.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "runtime/datawindow/text_util.h"

namespace rt::dw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are in the file. An empty file counts as read and gives
// an empty text, which is then left to the parser.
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
    // The extension is compared exactly, so "orders.JSON" is not listed; directories and other
    // non-files are passed over too.
    if (path.extension() != ".json" || !entry.is_regular_file()) continue;
    const std::string name = ToLower(path.stem().string());
    Entry listed;
    listed.file = path;
    // The key is the lower-case stem, so "Orders.json" and "ORDERS.json" both become "orders".
    // emplace then refuses the second, and the whole load fails rather than letting directory
    // order pick one.
    if (!library->entries_.emplace(name, std::move(listed)).second) {
      if (error) *error = path.string() + "：“" + name + "”定义了两次";
      return nullptr;
    }
  }
  return library;
}

void Library::Read(const std::string& name, Entry& entry) {
  // Set before anything can fail, so that a file that gave a fault is not opened again on later
  // lookups.
  entry.read = true;
  std::string text;
  if (!ReadFile(entry.file, &text)) {
    entry.fault = entry.file.string() + "：无法读取";
    return;
  }
  std::string fault;
  std::shared_ptr<const Definition> definition = Definition::Parse(text, &fault);
  if (!definition) {
    entry.fault = entry.file.string() + "：" + fault;
    return;
  }
  // `name` is the lower-case file stem and the comparison is exact. The definition is stored only
  // after it passes, so a mismatch leaves the entry with a fault alone.
  if (definition->name != name) {
    entry.fault = entry.file.string() + "：定义的是“" + definition->name + "”";
    return;
  }
  entry.definition = std::move(definition);
}

void Library::Add(std::shared_ptr<const Definition> definition) {
  std::string name = definition->name;
  Entry entry;
  // Marks the entry as done, because it has no file and Find would otherwise try to read an empty
  // path.
  entry.read = true;
  entry.definition = std::move(definition);
  entries_[name] = std::move(entry);
}

std::shared_ptr<const Definition> Library::Find(std::string_view name, std::string* fault) const {
  const std::string key = ToLower(name);
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.read) Read(key, entry);
  // The stored fault is copied out on each failing lookup, so later callers get the same reason as
  // the first.
  if (!entry.definition && fault) *fault = entry.fault;
  return entry.definition;
}

std::vector<std::string> Library::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, unused] : entries_) names.push_back(name);
  return names;
}

void SetDataWindowLibrary(std::shared_ptr<const Library> library) {
  // The lock covers only the swap of the pointer, not the use of the library behind it. Callers of
  // DataWindowLibrary get their own shared_ptr, so a library they hold outlives its replacement
  // here.
  std::lock_guard<std::mutex> lock(library_mutex);
  process_library = std::move(library);
}

std::shared_ptr<const Library> DataWindowLibrary() {
  std::lock_guard<std::mutex> lock(library_mutex);
  return process_library;
}

}  // namespace rt::dw
