// How both detail dialogs hand their rows to the main window.
//
// A dialog never writes the database. It replaces the main window's
// datastore of its list by a fresh one holding the grid's rows as new rows;
// the main window's save then deletes the record's stored rows of that list
// and inserts these. That is why a list the dialog could not read must never
// be handed over: its empty grid would become the deletion of every stored
// row.
#pragma once

#include <string_view>

#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/object.h"

namespace kestrova {

// Puts a fresh datastore into `target`, releasing the one it held without
// writing it: DataWindow object `data_object`, bound to sqlca, holding a copy
// of every row of the primary buffer of `grid`, column by position, each a
// new row. An empty grid gives an empty datastore.
void ReplaceWithGridRows(rt::Owner<rt::DataStore>& target, std::string_view data_object,
                         const rt::DataWindowBase& grid);

// Tells the person that the list, which could not be read, is not stored.
void RefuseUnreadList();

}  // namespace kestrova
