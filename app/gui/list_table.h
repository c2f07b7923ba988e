// A list (grid, tabular or crosstab) drawn as a table: the header labels of
// its shown columns at the definition's widths or as wide as their heading
// and texts need (up to a most; the person may resize them), one line per row in the
// colours its colour expressions give the row, the rows the engine has
// selected highlighted and the current row marked in the row header. A
// crosstab shows its row columns, then the columns its retrieval built (one
// per heading), then its computed totals. The texts above and below the
// rows that label no column (titles, the query condition, a record count)
// are shown over and under the table.
//
// A click on a row or a heading is the control's click, a double click its
// doubleclicked (the first press has raised the click already, as on the
// platform), the right button its rbuttondown, Enter the control's key (and then
// the window's, whose default button it clicks; in a window of the work
// space Enter on the list opens its current row as a double click does;
// Space does so in a dialog too, where it adds the staff picker's person).
// Up, Down, Page Up and Page Down move the current row (pick_list_keys.h);
// Left and Right go to the current row's next cell the person may edit;
// Tab leaves the list for the window's next control. The current cell, where the
// person may edit it, holds a field's editor (form_field.h): typing there
// raises editchanged, a click on another cell takes the text. The table itself selects
// nothing: what is selected is what the control's scripts select.
#pragma once

#include <QTableWidget>
#include <string>
#include <vector>

#include "app/datawindow_view.h"
#include "runtime/datawindow_control.h"
#include "runtime/ref.h"

namespace app::gui {

class ViewBoard;

class ListTable : public QTableWidget {
 public:
  ListTable(ViewBoard& board, rt::DataWindowControl& dw, QWidget* parent);

  // As wide as the columns together, so that a dialog fitted to the list
  // shows every column; as high as a page of rows.
  QSize sizeHint() const override;

  // The editor of the current cell when it is in column `column` and the
  // person may edit it there, nullptr otherwise.
  QWidget* CellEditor(std::string_view column) const;

  // The shown columns, left to right.
  const std::vector<ShownField>& fields() const { return fields_; }

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillHeader();
  void FillRows();
  // Widens each column that is narrower than its heading or the texts of
  // its rows (up to a most), so that dates and times show whole; the
  // person may still resize every column.
  void FitColumns();
  // Puts an editor into the current cell where the person may edit it.
  void AddCellEditor();
  // The object a person points at in column `c`: the column, or off every
  // object.
  std::string ColumnAt(int c) const;
  // The heading text of column `c`, or off every object.
  std::string HeadingAt(int c) const;
  void DoubleClicked(long row, const std::string& object, const QPoint& at);
  // Raises doubleclicked on the current row, as a double click on it does.
  void OpenCurrentRow();
  // Makes the next column of the current row that the person may edit
  // (step 1: to the right, -1: to the left) the current one, its editor
  // then drawn with the focus; false when there is none.
  bool MoveToEditableColumn(int step);

  ViewBoard& board_;
  rt::Ref<rt::DataWindowControl> dw_;
  std::vector<ShownField> fields_;
  bool ending_double_click_ = false;  // the next release ends a double click
};

// The shown columns of a list in the order the table draws them.
std::vector<ShownField> ListFields(const rt::DataWindowBase& dw);

// One line of the texts and computed values that label no column: what it
// shows, and the object whose font it is drawn in (the first on the line).
struct TitleLine {
  QString text;
  std::string object;
};

// The lines above the rows (`below` false) or under them, one per place
// down.
std::vector<TitleLine> ListTitles(const rt::DataWindowBase& dw, const std::vector<ShownField>& fields,
                                  bool below);

}  // namespace app::gui
