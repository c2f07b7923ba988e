#include "module/form_editing/change_mark.h"

#include <string>

#include "module/host/application.h"

namespace kestrova {

void MarkChanged(rt::DataWindowBase& grid, std::string_view column) {
  // A refused change (no such column) answers an error text, which the
  // form's marking does not need: the value itself has been written.
  grid.Modify(std::string(column) + ".color = " + std::to_string(host::gl_fontcolor3()));
}

}  // namespace kestrova
