// nvo_vomrak_xxlr: the codec of sub-record lists.
//
// A record form shows each of its sub-record lists (patients, persons
// involved, causes, measures ...) as one read-only summary text. The codec
// builds that text from the rows of a list (uf_getvalue) and writes it into
// the first row of a record form (uf_setvalue). The text is for display only;
// nothing parses it back.
//
// What a row shows comes from the list's DataWindow object: a column takes
// part only when a text object named after it with "_t" exists (its header
// text), and that text's tag is the label written in front of the value. How
// rows are laid out in lines depends on the object's name (see
// uf_getvalue).
//
// A stateless service: callers declare a local instance and call it.
#pragma once

#include <string>

#include "runtime/datawindow/datawindow_base.h"
#include "runtime/object.h"
#include "runtime/value.h"

namespace kestrova {

class nvo_vomrak_xxlr : public rt::PowerObject {
 public:
  nvo_vomrak_xxlr();

  // Builds the summary text of every row of `adw_xxlr` (a datastore or a
  // DataWindow control holding a sub-record list) into `as_returnvalue`,
  // discarding what it held. The pending edit is accepted first; a refused
  // value does not stop the build. Always TRUE.
  //
  // A row's text is its contributing items joined by "_", an item being the
  // header text's tag (when it has one) and the value's text. A non-empty
  // row text is enclosed in "（" and "）" and laid out by the object:
  //   D_VOMRAK_HZXX, _FSZ_BWRY, _FXZ_BWRY, _TSZ          one row per line
  //   D_VOMRAK_FSZ, _FXZ, _KSRYDX(_ALL), _CLRYDX(_ALL),
  //            _YCPG, _CLYCPG                             two rows per line
  //   D_VOMRAK_YYFX, _ZGCS, _KFLY                         numbered, one per line
  //   any other object                                    all on one line
  // A line ends with CR LF.
  bool uf_getvalue(rt::DataWindowBase& adw_xxlr, std::string& as_returnvalue);

  // Writes `as_value` into column `as_columnname` of row 1 of the record form
  // `adw_hlryxxlr` and gives the column the changed-value colour
  // gl_fontcolor3. With `ai_append` 1 the text is appended to what the
  // column holds and is always written; with any other value (null
  // included) it replaces the column's text, and only when it is not null
  // and differs from it. TRUE when the column was written, FALSE when
  // nothing was (also for a form without rows).
  bool uf_setvalue(rt::DataWindowBase& adw_hlryxxlr, const std::string& as_columnname,
                   const rt::Value& as_value, const rt::Value& ai_append);
};

}  // namespace kestrova
