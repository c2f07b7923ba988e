// The DataWindow library: the definitions a program can assign to
// DataObject.
//
// A library reads every "*.json" file of one folder (one file per DataWindow
// object, named after it) and answers a name without regard to letter case.
//
// The platform has one library path for the whole process, as the host
// application's library list is one for the whole program: the host sets it
// once at start-up with SetDataWindowLibrary, and every DataWindow control
// and datastore looks its DataObject up there. Nothing sets it implicitly.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/definition.h"

namespace rt::dw {

class Library {
 public:
  // Loads every "*.json" file of `directory`. nullptr and `error` when the
  // folder cannot be read or a file is no valid definition (the error names
  // the file), or when a file's object name differs from its file name or
  // two files define the same name.
  static std::unique_ptr<Library> Load(const std::string& directory, std::string* error);

  // An empty library, to which Add puts definitions (tests, host objects).
  Library() = default;

  // Adds or replaces a definition under its own name.
  void Add(std::shared_ptr<const Definition> definition);

  // The definition named `name` in any letter case, or nullptr.
  std::shared_ptr<const Definition> Find(std::string_view name) const;

  // Names of every definition, lower case, in order.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::shared_ptr<const Definition>> definitions_;
};

// Makes `library` the process's DataWindow library (nullptr: none). Objects
// that already hold a definition keep it; the next DataObject assignment
// looks in the new library.
void SetDataWindowLibrary(std::shared_ptr<const Library> library);

// The process's DataWindow library, or nullptr before the host set one.
std::shared_ptr<const Library> DataWindowLibrary();

}  // namespace rt::dw
