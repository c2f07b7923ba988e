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
#include "runtime/object.h"

namespace rt {

// A datastore is an object like any other: scripts CREATE it into an owning
// variable, test it with IsValid and DESTROY it.
class DataStore : public PowerObject, public DataWindowBase {
 public:
  DataStore() { SetClassName("datastore"); }
  // A datastore holding a fresh copy of the DataWindow object `data_object`.
  explicit DataStore(std::string_view data_object) : DataStore() { SetDataObject(data_object); }
};

}  // namespace rt
