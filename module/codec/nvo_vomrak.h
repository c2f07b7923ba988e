// nvo_vomrak: loads the sub-record lists of a stored record into its form.
//
// After the main window has retrieved a stored record into its grid dw_1,
// uf_get_vomrakxx creates, for every sub-record kind that the record's form
// shows, a datastore in the main window's variable of that kind, retrieves
// the record's rows into it, builds the summary text and writes it into the
// form's column of that kind. The persons involved and the discoverers from
// outside the staff have no column of their own: their text is appended
// behind the staff text in "FSZ" and "FXZ".
//
// A stateless service: callers declare a local instance and call it.
#pragma once

#include "runtime/object.h"
#include "runtime/value.h"

namespace kestrova {

class nvo_vomrak : public rt::PowerObject {
 public:
  nvo_vomrak();

  // Loads the kinds of the form `as_dataobject` (compared exactly, letter
  // case counts) for record `al_jlxh` into the main window. Nothing happens
  // for a record number that is null or not above 0, nor for a null form
  // name. The main window must be open (else a null-object RuntimeError).
  // Retrieval results are not examined: a failed retrieval leaves its list
  // empty, and the engine reports it. Always TRUE.
  bool uf_get_vomrakxx(const rt::Value& as_dataobject, const rt::Value& al_jlxh);
};

}  // namespace kestrova
