// The mark of a changed value: the column's text takes the host's colour
// for changed values, gl_fontcolor3, until the form is loaded again.
#pragma once

#include <string_view>

#include "runtime/datawindow/datawindow_base.h"

namespace kestrova {

// Colours column `column` of `grid` with gl_fontcolor3 ("<column>.color =
// <colour>"). A column the object does not have is left as it is.
void MarkChanged(rt::DataWindowBase& grid, std::string_view column);

}  // namespace kestrova
