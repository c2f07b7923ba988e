// The datastore: a DataWindow without a window.
//
// A datastore holds a DataWindow object's rows for a script (CREATE
// datastore, DataObject, SetTransObject, Retrieve, Update ...) with the same
// engine and the same functions as a DataWindow control. It has no edit
// field, so AcceptText always passes, and no events of its own; a database
// error goes to the process's reporter (SetDbErrorReporter).
#pragma once

#include <string_view>

#include "runtime/datawindow/datawindow_base.h"

namespace rt {

class DataStore : public DataWindowBase {
 public:
  DataStore() = default;
  // A datastore holding a fresh copy of the DataWindow object `data_object`.
  explicit DataStore(std::string_view data_object) { SetDataObject(data_object); }
};

}  // namespace rt
