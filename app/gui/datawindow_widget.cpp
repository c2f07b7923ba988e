#include "app/gui/datawindow_widget.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <charconv>
#include <optional>

#include "app/datawindow_view.h"
#include "app/gui/view_board.h"
#include "runtime/datawindow/text_util.h"
#include "runtime/dispatcher.h"
#include "runtime/environment.h"

namespace app::gui {

namespace {

// The most rows a list draws; the rest are reached by narrowing the list.
constexpr long kMostRows = 2000;

int32_t Number(const std::string& text) {
  int32_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// A colour as the engine writes it (blue, green, red in one number); none
// for the system's own colours and the transparent one.
std::optional<QColor> ColourOf(const std::string& text) {
  if (text.empty() || text == "!" || text == "?") return std::nullopt;
  const int32_t value = Number(text);
  if (value < 0 || value > 0xFFFFFF) return std::nullopt;
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// A property on row 1, or as designed when the form has no row.
std::string Property(const rt::DataWindowBase& dw, const std::string& object, std::string_view property) {
  if (dw.RowCount() > 0) return dw.EvaluateProperty(object, property, 1);
  const std::string text = dw.Describe(object + "." + std::string(property));
  return text.substr(0, text.find('\t'));
}

void Paint(QWidget& widget, const rt::DataWindowBase& dw, const std::string& object) {
  QPalette palette = widget.palette();
  if (auto colour = ColourOf(Property(dw, object, "color"))) {
    palette.setColor(QPalette::WindowText, *colour);
    palette.setColor(QPalette::Text, *colour);
  }
  if (auto colour = ColourOf(Property(dw, object, "background.color"))) {
    palette.setColor(QPalette::Base, *colour);
    palette.setColor(QPalette::Window, *colour);
    widget.setAutoFillBackground(true);
  }
  widget.setPalette(palette);
}

// A field of the form: focus makes its cell current, each keystroke is
// typed into the control, leaving it accepts the text, Enter and the right
// button reach the control as keys and clicks do.
class FieldEdit : public QLineEdit {
 public:
  FieldEdit(ViewBoard& board, rt::DataWindowControl& dw, std::string column, QWidget* parent)
      : QLineEdit(parent), board_(board), dw_(dw), column_(std::move(column)) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (board_.redrawing() || !dw_.IsValid()) return;
      const std::string typed = text.toStdString();
      MakeCurrent();
      rt::Env().dispatcher().Run(column_ + ".editchanged", [&] { dw_->PersonType(typed); });
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
      if (board_.redrawing() || !dw_.IsValid() || !dw_->EditPending()) return;
      board_.Act(column_ + ".itemchanged", [&] { dw_->AcceptText(); });
    });
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (!board_.redrawing() && dw_.IsValid()) MakeCurrent();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    board_.Act(column_ + ".ue_keydown", [&] { dw_->PersonKey(rt::KeyCode::Enter); });
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    board_.Act(column_ + ".rbuttondown", [&] {
      dw_->PersonRightClick(1, column_, event->pos().x(), event->pos().y());
    });
  }

 private:
  // The person's click into the field, unless its cell is current already.
  void MakeCurrent() {
    if (dw_->GetRow() == 1 && rt::dw::NameEqual()(dw_->GetColumnName(), column_)) return;
    board_.Act(column_ + ".clicked", [&] { dw_->PersonClick(1, column_); });
  }

  ViewBoard& board_;
  rt::Ref<rt::DataWindowControl> dw_;
  std::string column_;
};

}  // namespace

int PixelsAcross(int32_t units) { return units * 7 / 32; }
int PixelsDown(int32_t units) { return units / 4; }

DataWindowWidget::DataWindowWidget(ViewBoard& board, rt::DataWindowControl& dw,
                                   std::function<void(long)> open_row, QWidget* parent)
    : QWidget(parent), board_(board), dw_(dw), open_row_(std::move(open_row)) {
  setObjectName(QString::fromStdString(dw.name()));
  if (!dw.HasDefinition()) return;
  if (IsFreeForm(dw)) {
    BuildForm();
  } else {
    BuildList();
  }
}

QWidget* DataWindowWidget::FieldEditor(std::string_view column) const {
  return findChild<QWidget*>(QString::fromStdString(std::string(column)));
}

void DataWindowWidget::BuildList() {
  rt::DataWindowControl& dw = *dw_;
  const std::vector<ShownField> fields = ShownFields(dw, dw.RowCount() > 0 ? 1 : 0);
  const long rows = std::min(dw.RowCount(), kMostRows);
  auto* table = new QTableWidget(static_cast<int>(rows), static_cast<int>(fields.size()), this);
  table->setObjectName("rows");
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::MultiSelection);
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  QStringList headers;
  for (const ShownField& field : fields) headers << QString::fromStdString(field.label);
  table->setHorizontalHeaderLabels(headers);
  for (long row = 1; row <= rows; ++row) {
    for (size_t c = 0; c < fields.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(dw.DisplayText(row, fields[c].name)));
      table->setItem(static_cast<int>(row - 1), static_cast<int>(c), item);
    }
    if (dw.IsSelected(row) || row == dw.GetRow()) table->selectRow(static_cast<int>(row - 1));
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  auto column_of = [fields](int c) { return c >= 0 && c < static_cast<int>(fields.size()) ? fields[c].name : std::string("datawindow"); };
  connect(table, &QTableWidget::cellClicked, this, [this, column_of](int r, int c) {
    board_.Act(dw_->name() + ".clicked", [&] { dw_->PersonClick(r + 1, column_of(c)); });
  });
  connect(table, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
    const long row = r + 1;
    board_.Act(dw_->name() + ".doubleclicked", [&] { open_row_(row); });
  });
  connect(table, &QWidget::customContextMenuRequested, this, [this, table, column_of](const QPoint& at) {
    const QModelIndex index = table->indexAt(at);
    board_.Act(dw_->name() + ".rbuttondown", [&] {
      dw_->PersonRightClick(index.isValid() ? index.row() + 1 : 0, column_of(index.column()), at.x(), at.y());
    });
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table);
}

void DataWindowWidget::BuildForm() {
  rt::DataWindowControl& dw = *dw_;
  const bool has_row = dw.RowCount() > 0;
  const int32_t header = Number(dw.Describe("datawindow.header.height"));
  int right = 0;
  int bottom = 0;
  for (const std::string& name : ObjectNames(dw)) {
    if (Property(dw, name, "visible") == "0") continue;
    const std::string type = dw.Describe(name + ".type");
    const std::string band = dw.Describe(name + ".band");
    if (band != "detail" && band != "header") continue;
    QWidget* widget = nullptr;
    if (type == "text") {
      auto* label = new QLabel(QString::fromStdString(Property(dw, name, "text")), this);
      label->setWordWrap(true);
      widget = label;
    } else if (type == "compute") {
      widget = new QLabel(has_row ? QString::fromStdString(dw.DisplayText(1, name)) : QString(), this);
    } else if (type == "column") {
      auto* edit = new FieldEdit(board_, dw, name, this);
      // The text typed and not yet taken stays as typed.
      const bool typing = has_row && dw.EditPending() && dw.GetRow() == 1 &&
                          rt::dw::NameEqual()(dw.GetColumnName(), name);
      if (has_row) edit->setText(QString::fromStdString(typing ? dw.GetText() : dw.DisplayText(1, name)));
      edit->setReadOnly(!has_row || !dw.IsEditable(1, dw.ColumnNumber(name)));
      edit->setCursorPosition(0);
      widget = edit;
    } else if (type == "button") {
      auto* button = new QPushButton(QString::fromStdString(dw.Describe(name + ".text")), this);
      button->setEnabled(has_row);
      connect(button, &QPushButton::clicked, this, [this, name] {
        board_.Act(dw_->name() + ".buttonclicked", [&] { dw_->PersonClick(1, name); });
      });
      widget = button;
    } else {
      continue;
    }
    widget->setObjectName(QString::fromStdString(name));
    Paint(*widget, dw, name);
    const int32_t y = Number(dw.Describe(name + ".y")) + (band == "detail" ? header : 0);
    const QRect place(PixelsAcross(Number(dw.Describe(name + ".x"))), PixelsDown(y),
                      std::max(PixelsAcross(Number(dw.Describe(name + ".width"))), 8),
                      std::max(PixelsDown(Number(dw.Describe(name + ".height"))), 16));
    widget->setGeometry(place);
    right = std::max(right, place.right());
    bottom = std::max(bottom, place.bottom());
  }
  setMinimumSize(right + 8, bottom + 8);
}

}  // namespace app::gui
