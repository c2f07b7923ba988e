#include "app/gui/list_table.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <map>

#include "app/gui/form_field.h"
#include "app/gui/layout_style.h"
#include "app/gui/pick_list_keys.h"
#include "app/gui/view_board.h"
#include "runtime/datawindow/library.h"
#include "runtime/datawindow/text_util.h"

namespace app::gui {

namespace {

// The most rows a list draws; the rest are reached by narrowing the list.
constexpr long kMostRows = 2000;

// The narrowest a column is drawn, so that a heading can still be clicked.
constexpr int kLeastColumnWidth = 24;

// The widest a column is opened to show its texts whole; a longer text
// (a narrative) is cut, and its column can be widened by hand.
constexpr int kMostFittedWidth = 360;

// Room beside a cell's text for the cell's margins and grid line.
constexpr int kCellPadding = 14;

// The rows a list asks room for.
constexpr int kRowsWanted = 15;

// The mark of the current row in the row header.
const QString kCurrentMark = QStringLiteral("▶");

// The number of source columns that make a crosstab's shown row; 0 for
// another list.
size_t CrosstabRowColumns(const rt::DataWindowBase& dw) {
  std::shared_ptr<const rt::dw::Library> library = rt::dw::DataWindowLibrary();
  if (library == nullptr) return 0;
  std::shared_ptr<const rt::dw::Definition> definition = library->Find(dw.DataObject());
  if (definition == nullptr || !definition->crosstab) return 0;
  return definition->crosstab->rows.size();
}

int BandOrder(const std::string& band) {
  if (band == "summary") return 2;
  if (band == "footer") return 3;
  return band == "detail" ? 1 : 0;
}

}  // namespace

std::vector<ShownField> ListFields(const rt::DataWindowBase& dw) {
  std::vector<ShownField> fields = ShownFields(dw, dw.RowCount() > 0 ? 1 : 0);
  const size_t row_columns = CrosstabRowColumns(dw);
  if (row_columns == 0) {
    // A column kept for the scripts has no place in the layout: no column
    // of the table either.
    std::erase_if(fields, [&](const ShownField& field) {
      return field.column && dw.Describe(field.name + ".width") == "0" && dw.Describe(field.name + ".height") == "0";
    });
    return fields;
  }
  // The built columns have no place of their own: they follow the row
  // columns, the totals computed from them come last.
  auto rank = [&](const ShownField& field) {
    if (!field.column) return 2;
    return static_cast<size_t>(dw.ColumnNumber(field.name)) > row_columns ? 1 : 0;
  };
  std::stable_sort(fields.begin(), fields.end(), [&](const ShownField& a, const ShownField& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (rank(a) == 1) return dw.ColumnNumber(a.name) < dw.ColumnNumber(b.name);
    return a.x < b.x;
  });
  return fields;
}

std::vector<TitleLine> ListTitles(const rt::DataWindowBase& dw, const std::vector<ShownField>& fields,
                                  bool below) {
  const long row = dw.RowCount() > 0 ? 1 : 0;
  std::map<std::pair<int, int32_t>, TitleLine> lines;  // (band, y) -> the line
  for (const std::string& name : ObjectNames(dw)) {
    const std::string type = dw.Describe(name + ".type");
    const int band = BandOrder(dw.Describe(name + ".band"));
    if (band == 1 || (band > 1) != below) continue;
    const bool label = std::any_of(fields.begin(), fields.end(),
                                   [&](const ShownField& field) { return field.label_object == name; });
    if ((type != "text" || label) && (type != "compute" || row == 0)) continue;
    if (PropertyOn(dw, name, "visible", row) == "0") continue;
    const QString shown =
        QString::fromStdString(type == "text" ? PropertyOn(dw, name, "text", row) : dw.DisplayText(row, name))
            .trimmed();
    if (shown.isEmpty()) continue;
    TitleLine& line = lines[{band, NumberOf(dw.Describe(name + ".y"))}];
    if (line.object.empty()) line.object = name;
    line.text += (line.text.isEmpty() ? "" : "  ") + shown;
  }
  std::vector<TitleLine> titles;
  for (const auto& [place, line] : lines) titles.push_back(line);
  return titles;
}

ListTable::ListTable(ViewBoard& board, rt::DataWindowControl& dw, QWidget* parent)
    : QTableWidget(parent), board_(board), dw_(dw), fields_(ListFields(dw)) {
  setObjectName("rows");
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab goes on to the window's next control, not from cell to cell.
  setTabKeyNavigation(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::MultiSelection);
  setWordWrap(false);
  // A text wider than its column is cut at the column's edge, as the
  // platform draws it.
  setTextElideMode(Qt::ElideNone);
  if (!fields_.empty()) setFont(FontOf(dw, fields_.front().name, font()));
  FillHeader();
  FillRows();
  FitColumns();
  AddCellEditor();
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (board_.redrawing() || !dw_.IsValid()) return;
    const std::string heading = HeadingAt(c);
    board_.Act(dw_->name() + ".clicked", [&] { dw_->PersonClick(0, heading); });
  });
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int c) { DoubleClicked(0, HeadingAt(c), QPoint()); });
}

void ListTable::FillHeader() {
  rt::DataWindowControl& dw = *dw_;
  setColumnCount(static_cast<int>(fields_.size()));
  for (size_t c = 0; c < fields_.size(); ++c) {
    const ShownField& field = fields_[c];
    auto* heading = new QTableWidgetItem(QString::fromStdString(field.label));
    if (!field.label_object.empty()) heading->setFont(FontOf(dw, field.label_object, font()));
    setHorizontalHeaderItem(static_cast<int>(c), heading);
    const int width = PixelsAcross(NumberOf(dw.Describe(field.name + ".width")));
    setColumnWidth(static_cast<int>(c), std::max(width, kLeastColumnWidth));
  }
  const int line = QFontMetrics(font()).lineSpacing() + 6;
  verticalHeader()->setDefaultSectionSize(std::max(line, PixelsDown(NumberOf(dw.Describe("datawindow.detail.height")))));
}

void ListTable::FillRows() {
  rt::DataWindowControl& dw = *dw_;
  const long rows = std::min(dw.RowCount(), kMostRows);
  setRowCount(static_cast<int>(rows));
  for (long row = 1; row <= rows; ++row) {
    const int r = static_cast<int>(row - 1);
    for (size_t c = 0; c < fields_.size(); ++c) {
      const std::string& name = fields_[c].name;
      QString text = QString::fromStdString(dw.DisplayText(row, name));
      text.replace("\r\n", " ").replace('\n', ' ');
      auto* item = new QTableWidgetItem(text);
      item->setTextAlignment(AlignmentOf(dw, name));
      if (auto colour = ColourOf(PropertyOn(dw, name, "color", row))) item->setForeground(*colour);
      if (PropertyOn(dw, name, "background.mode", row) == "0") {
        if (auto colour = ColourOf(PropertyOn(dw, name, "background.color", row))) item->setBackground(*colour);
      }
      setItem(r, static_cast<int>(c), item);
    }
    const bool current = row == dw.GetRow();
    setVerticalHeaderItem(r, new QTableWidgetItem(current ? kCurrentMark + QString::number(row) : QString::number(row)));
    if (dw.IsSelected(row)) selectRow(r);
  }
  if (dw.GetRow() >= 1 && dw.GetRow() <= rows && !fields_.empty()) {
    selectionModel()->setCurrentIndex(model()->index(static_cast<int>(dw.GetRow() - 1), 0),
                                      QItemSelectionModel::NoUpdate);
  }
}

void ListTable::FitColumns() {
  QHeaderView& header = *horizontalHeader();
  header.setSectionResizeMode(QHeaderView::Interactive);
  const QFontMetrics metrics(font());
  for (int c = 0; c < columnCount(); ++c) {
    int wanted = header.sectionSizeHint(c);
    for (int r = 0; r < rowCount(); ++r) {
      const QTableWidgetItem* cell = item(r, c);
      if (cell != nullptr) wanted = std::max(wanted, metrics.horizontalAdvance(cell->text()) + kCellPadding);
    }
    const int fitted = std::min(wanted, kMostFittedWidth);
    if (fitted > columnWidth(c)) setColumnWidth(c, fitted);
  }
}

void ListTable::AddCellEditor() {
  rt::DataWindowControl& dw = *dw_;
  const long row = dw.GetRow();
  if (row < 1 || row > rowCount() || dw.GetColumn() < 1) return;
  const std::string column = dw.GetColumnName();
  const auto field = std::find_if(fields_.begin(), fields_.end(),
                                  [&](const ShownField& f) { return rt::dw::NameEqual()(f.name, column); });
  if (field == fields_.end() || !field->column || !MayEdit(dw, field->name, row)) return;
  QWidget* editor =
      MakeFieldEditor(FieldPlace{board_, dw, row, field->name, this, nullptr, false}, FontOf(dw, field->name, font()));
  editor->setObjectName(QString::fromStdString(field->name));
  setCellWidget(static_cast<int>(row - 1), static_cast<int>(field - fields_.begin()), editor);
}

QWidget* ListTable::CellEditor(std::string_view column) const {
  const long row = dw_.IsValid() ? dw_->GetRow() : 0;
  for (int c = 0; c < columnCount() && row >= 1 && row <= rowCount(); ++c) {
    if (!rt::dw::NameEqual()(fields_[c].name, column)) continue;
    return cellWidget(static_cast<int>(row - 1), c);
  }
  return nullptr;
}

QSize ListTable::sizeHint() const {
  const int frame = 2 * frameWidth();
  const int across = verticalHeader()->sizeHint().width() + horizontalHeader()->length() + frame +
                     verticalScrollBar()->sizeHint().width();
  const int down = horizontalHeader()->sizeHint().height() +
                   verticalHeader()->defaultSectionSize() * std::min(rowCount(), kRowsWanted) + frame +
                   horizontalScrollBar()->sizeHint().height();
  return {across, down};
}

QItemSelectionModel::SelectionFlags ListTable::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
  // A person's press or key selects nothing by itself; the control's
  // scripts select.
  if (event != nullptr) return QItemSelectionModel::NoUpdate;
  return QTableWidget::selectionCommand(index, event);
}

std::string ListTable::ColumnAt(int c) const {
  return c >= 0 && c < static_cast<int>(fields_.size()) ? fields_[c].name : std::string("datawindow");
}

std::string ListTable::HeadingAt(int c) const {
  if (c < 0 || c >= static_cast<int>(fields_.size()) || fields_[c].label_object.empty()) return "datawindow";
  return fields_[c].label_object;
}

void ListTable::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  const bool ends_double_click = ending_double_click_;
  ending_double_click_ = false;
  if (event->button() != Qt::LeftButton || ends_double_click || board_.redrawing() || !dw_.IsValid()) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  const long row = index.isValid() ? index.row() + 1 : 0;
  const std::string object = index.isValid() ? ColumnAt(index.column()) : "datawindow";
  board_.Act(dw_->name() + ".clicked", [&] { dw_->PersonClick(row, object, at.x(), at.y()); });
}

// Read from the press itself, not from Qt's pressed cell: the table may
// have been drawn anew since the first press.
void ListTable::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  ending_double_click_ = true;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  DoubleClicked(index.isValid() ? index.row() + 1 : 0, index.isValid() ? ColumnAt(index.column()) : "datawindow",
                at);
}

void ListTable::DoubleClicked(long row, const std::string& object, const QPoint& at) {
  if (board_.redrawing() || !dw_.IsValid()) return;
  board_.Act(dw_->name() + ".doubleclicked", [&] {
    dw_->TriggerEvent("doubleclicked", rt::EventArgs{rt::Value::Integer(at.x()), rt::Value::Integer(at.y()),
                                                     rt::Value::Long(row), rt::Value(object)});
  });
}

void ListTable::keyPressEvent(QKeyEvent* event) {
  const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) - 1);
  if (const int step = RowStepOf(*event, page); step != 0 && dw_.IsValid()) {
    MoveCurrentRow(board_, *dw_, step);
    event->accept();
    return;
  }
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && plain && hasFocus() &&
      MoveToEditableColumn(event->key() == Qt::Key_Right ? 1 : -1)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Space && plain && dw_.IsValid() && dw_->GetRow() >= 1 && cellWidget(currentRow(), currentColumn()) == nullptr) {
    // Space takes the current row as the double click does, in a dialog
    // too (the staff picker's person added).
    OpenCurrentRow();
    event->accept();
    return;
  }
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QTableWidget::keyPressEvent(event);
    return;
  }
  // From the current cell's editor, which has raised the control's key.
  if (board_.redrawing() || !dw_.IsValid() || !hasFocus()) {
    event->ignore();
    return;
  }
  // The key may show a pick list, which takes the Enter that picks in it:
  // that Enter is then done, and never reaches the window's default button.
  // Only the board is read after the key, which may have redrawn the list.
  ViewBoard& board = board_;
  const int shown = board.dialogs_shown();
  board.Act(dw_->name() + ".ue_keydown", [&] { dw_->PersonKey(rt::KeyCode::Enter); });
  if (board.dialogs_shown() != shown) {
    event->accept();
    return;
  }
  // Then on to the window: a dialog's default button takes Enter too. In
  // a window of the work space, Enter on the list itself opens its current
  // row as a double click does.
  const bool in_dialog = qobject_cast<QDialog*>(window()) != nullptr;
  if (!in_dialog && hasFocus() && dw_.IsValid() && dw_->GetRow() >= 1) {
    OpenCurrentRow();
    event->accept();
    return;
  }
  event->ignore();
}

bool ListTable::MoveToEditableColumn(int step) {
  if (board_.redrawing() || !dw_.IsValid()) return false;
  const long row = dw_->GetRow();
  if (row < 1 || row > rowCount()) return false;
  const std::string current = dw_->GetColumn() >= 1 ? dw_->GetColumnName() : std::string();
  int at = -1;
  for (int c = 0; c < static_cast<int>(fields_.size()); ++c) {
    if (rt::dw::NameEqual()(fields_[c].name, current)) at = c;
  }
  if (at < 0) at = step > 0 ? -1 : static_cast<int>(fields_.size());
  for (int c = at + step; c >= 0 && c < static_cast<int>(fields_.size()); c += step) {
    const ShownField& field = fields_[c];
    if (!field.column || !MayEdit(*dw_, field.name, row)) continue;
    const std::string name = field.name;
    board_.Act(dw_->name() + ".itemfocuschanged", [&] {
      dw_->SetColumn(name);
      dw_->SetFocus();
    });
    return true;
  }
  return false;
}

void ListTable::OpenCurrentRow() {
  const long row = dw_->GetRow();
  const int c = std::max(0, currentColumn());
  DoubleClicked(row, ColumnAt(c), visualRect(model()->index(static_cast<int>(row - 1), c)).center());
}

void ListTable::contextMenuEvent(QContextMenuEvent* event) {
  if (board_.redrawing() || !dw_.IsValid()) return;
  const QPoint at = event->pos();  // in the viewport, as the scroll area passes it on
  const QModelIndex index = indexAt(at);
  const long row = index.isValid() ? index.row() + 1 : 0;
  const std::string object = index.isValid() ? ColumnAt(index.column()) : "datawindow";
  board_.NotePointer(event->globalPos());
  board_.Act(dw_->name() + ".rbuttondown", [&] { dw_->PersonRightClick(row, object, at.x(), at.y()); });
  board_.NotePointer(std::nullopt);
}

}  // namespace app::gui
