// The desktop drawing of the filter dialog's lines (w_filter_dialog): each
// line's column and operator as lists to choose from, and its value as the
// column suits.
//
// The column list (drawn for cb_columnN) holds "（不用）" and then the labels
// of the columns the dialog offers, the operator list (for cb_operatorN) the
// operators in the order the dialog's buttons go through them; choosing one
// sets the line to it, as the person's act on that button. The value
// (sle_valueN) of a line with a date column is a date edit
// (date_value_edit.h), of any other line the window's usual edit. The label
// st_columnN is not drawn: the column list shows the column.
#pragma once

#include <QWidget>
#include <optional>

#include "module/host/w_filter_dialog.h"
#include "runtime/control.h"

namespace app::gui {

class WindowView;

// The drawing of `control` when it is one of the dialog's line controls
// that the desktop draws its own way, nullptr for the one it does not draw;
// nullopt for any other control, drawn as a window's control is.
std::optional<QWidget*> DrawFilterLineControl(WindowView& view, host::w_filter_dialog& dialog,
                                              rt::Control& control);

}  // namespace app::gui
