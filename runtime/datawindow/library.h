// The DataWindow library: the definitions a program can assign to
// DataObject.
//
// A library is made over one folder, whose "*.json" files are its
// definitions (one file per DataWindow object, named after it); it answers a
// name without regard to letter case. Making it only lists the folder: a
// definition is read and parsed when it is first asked for and kept after
// that, so that a start-up does not pay for the objects that a session never
// shows. A file that cannot be read, is no valid definition or defines
// another name is refused when it is first asked for, as a name the library
// does not know is, with the reason.
//
// The platform has one library path for the whole process, as the host
// application's library list is one for the whole program: the host sets it
// once at start-up with SetDataWindowLibrary, and every DataWindow control
// and datastore looks its DataObject up there. Nothing sets it implicitly.
//
// A library is used from the program's one UI thread, as the DataWindow
// objects that ask it are: Find reads and keeps definitions, so two threads
// must not ask one library at once.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow/definition.h"

namespace rt::dw {

class Library {
 public:
  // Lists the "*.json" files of `directory`, reading none of them. nullptr
  // and `error` when the folder cannot be read or two files have one name
  // in different letter cases.
  static std::unique_ptr<Library> Load(const std::string& directory, std::string* error);

  // An empty library, to which Add puts definitions (tests, host objects).
  Library() = default;

  // Adds or replaces a definition under its own name.
  void Add(std::shared_ptr<const Definition> definition);

  // The definition named `name` in any letter case, or nullptr. A listed
  // file is read the first time its name is asked for; when it cannot be
  // read, is no valid definition or defines another name, nullptr now and
  // every later time, and `fault` (when given) names the file and says why.
  // `fault` is left alone for a definition found or a name not listed.
  std::shared_ptr<const Definition> Find(std::string_view name, std::string* fault = nullptr) const;

  // Names of every definition, lower case, in order, whether read yet or not.
  std::vector<std::string> Names() const;

 private:
  // One definition: its file until it is read, then what the reading gave.
  struct Entry {
    std::filesystem::path file;  // empty for a definition put by Add
    bool read = false;
    std::shared_ptr<const Definition> definition;
    std::string fault;  // why the file gave no definition
  };

  // Reads and parses the file of `entry`, named `name`, into it.
  static void Read(const std::string& name, Entry& entry);

  // Reading a definition on its first use changes what a const library
  // holds, never what it answers.
  mutable std::map<std::string, Entry> entries_;
};

// Makes `library` the process's DataWindow library (nullptr: none). Objects
// that already hold a definition keep it; the next DataObject assignment
// looks in the new library.
void SetDataWindowLibrary(std::shared_ptr<const Library> library);

// The process's DataWindow library, or nullptr before the host set one.
std::shared_ptr<const Library> DataWindowLibrary();

}  // namespace rt::dw
