// A DataWindow control drawn as a desktop widget.
//
// A free form, and a row form (a tabular DataWindow whose rows are laid out
// as small forms), is drawn from its definition (form_canvas.h) in a
// scrolled area, so that a form taller or wider than the control is read to
// its end; another list (grid, tabular or crosstab) is a table
// (list_table.h) with the texts that label no column above and under it.
// What a person does there raises the control's events.
//
// The module's windows are drawn anew after each of a person's actions; a
// new drawing takes over where the last one was scrolled to, so that the
// person keeps the place they work at.
#pragma once

#include <QPoint>
#include <QWidget>

#include "app/gui/layout_style.h"  // PixelsAcross, PixelsDown: the layout units on the desktop
#include "runtime/datawindow_control.h"
#include "runtime/ref.h"

class QScrollArea;

namespace app::gui {

class FormCanvas;
class ListTable;
class ViewBoard;

class DataWindowWidget : public QWidget {
 public:
  DataWindowWidget(ViewBoard& board, rt::DataWindowControl& dw, QWidget* parent);

  // The editor of the form's field `column` (of a list: the current cell's
  // when it is in that column), nullptr when none is shown.
  QWidget* FieldEditor(std::string_view column) const;
  // The form drawn, nullptr for a list.
  FormCanvas* Form() const { return form_; }
  // The list's table, nullptr for a form.
  ListTable* Table() const { return table_; }

  // How far the drawing is scrolled across and down.
  QPoint Scrolled() const;
  // Scrolls the drawing as far as `offset` (as far as it goes), and a
  // list further so that its current row is seen.
  void ScrollTo(const QPoint& offset);
  // Scrolls the form so that `widget` (one of its editors) is seen.
  void ShowInView(QWidget* widget);

  // The control drawn; nullptr once it is gone.
  rt::DataWindowControl* control() const { return dw_.Peek(); }

 private:
  void BuildList();
  void BuildForm();

  ViewBoard& board_;
  rt::Ref<rt::DataWindowControl> dw_;
  QScrollArea* scroll_ = nullptr;
  FormCanvas* form_ = nullptr;
  ListTable* table_ = nullptr;
};

}  // namespace app::gui
