/*
 * Chooses once, in the constructor, between two drawings of the control: a FormCanvas inside a
 * scroll area, or a ListTable with optional title labels around it. At most one of form_ and
 * table_ is set afterwards, and scroll_ is set exactly when form_ is. The other methods find out
 * which drawing they serve by testing these pointers, so a control without a definition, where all
 * three stay null, needs no case of its own.
 */
#include "app/gui/datawindow_widget.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/datawindow_view.h"
#include "app/gui/form_canvas.h"
#include "app/gui/layout_style.h"
#include "app/gui/list_table.h"

namespace app::gui {

namespace {

// The titles of a list, one line each in its font, or nullptr when it has
// none.
QWidget* TitleLines(const rt::DataWindowBase& dw, const std::vector<TitleLine>& lines, const char* name) {
  if (lines.empty()) return nullptr;
  auto* titles = new QWidget;
  titles->setObjectName(name);
  auto* layout = new QVBoxLayout(titles);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->setSpacing(0);
  for (const TitleLine& line : lines) {
    auto* shown = new QLabel(line.text);
    shown->setFont(FontOf(dw, line.object, shown->font()));
    shown->setAlignment(Qt::AlignHCenter);
    layout->addWidget(shown);
  }
  return titles;
}

}  // namespace

DataWindowWidget::DataWindowWidget(ViewBoard& board, rt::DataWindowControl& dw, QWidget* parent)
    : QWidget(parent), board_(board), dw_(dw) {
  setObjectName(QString::fromStdString(dw.name()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!dw.HasDefinition()) return;
  if (IsFreeForm(dw) || IsRowForm(dw)) {
    BuildForm();
  } else {
    BuildList();
  }
}

QWidget* DataWindowWidget::FieldEditor(std::string_view column) const {
  if (form_ != nullptr) return form_->FieldEditor(column);
  return table_ == nullptr ? nullptr : table_->CellEditor(column);
}

QPoint DataWindowWidget::Scrolled() const {
  if (scroll_ != nullptr) return {scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value()};
  if (table_ != nullptr) return {table_->horizontalScrollBar()->value(), table_->verticalScrollBar()->value()};
  return {};
}

void DataWindowWidget::ScrollTo(const QPoint& offset) {
  // The table is itself a scroll area, so both drawings share the code below; the cast gives the
  // two branches one type.
  QAbstractScrollArea* area = scroll_ != nullptr ? static_cast<QAbstractScrollArea*>(scroll_) : table_;
  if (area == nullptr) return;
  // The ranges are known once the drawing is laid out in its place.
  ensurePolished();
  layout()->activate();
  if (table_ != nullptr) table_->updateGeometry();
  // A scroll bar clamps a value to its present range, so this must follow the layout step: with a
  // range still at 0 to 0, an offset of 120 would end as 0.
  area->horizontalScrollBar()->setValue(offset.x());
  area->verticalScrollBar()->setValue(offset.y());
  // A current row the module has moved to is brought into sight.
  if (table_ != nullptr && table_->currentIndex().isValid()) table_->scrollTo(table_->currentIndex());
}

void DataWindowWidget::ShowInView(QWidget* widget) {
  if (scroll_ != nullptr && widget != nullptr) scroll_->ensureWidgetVisible(widget, 8, 8);
}

void DataWindowWidget::BuildForm() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("scroll");
  // The canvas fixes its own size from the objects it places, so the area leaves that size alone
  // and scrolls when the viewport is smaller.
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette palette = scroll_->palette();
  // The canvas fills itself from the same property with the same white fallback, so the space
  // beyond it shows no edge.
  palette.setColor(QPalette::Window, ColourOf(dw_->Describe("datawindow.color")).value_or(Qt::white));
  scroll_->setPalette(palette);
  scroll_->setBackgroundRole(QPalette::Window);
  // The viewport goes along because the canvas reports button clicks in its coordinates; the
  // parent is null since setWidget takes ownership.
  form_ = new FormCanvas(board_, *dw_, scroll_->viewport(), nullptr);
  scroll_->setWidget(form_);
  layout()->addWidget(scroll_);
}

void DataWindowWidget::BuildList() {
  // The table comes first because its fields decide which titles are left to show above and below.
  table_ = new ListTable(board_, *dw_, this);
  if (QWidget* above = TitleLines(*dw_, ListTitles(*dw_, table_->fields(), false), "titles")) {
    layout()->addWidget(above);
  }
  layout()->addWidget(table_);
  if (QWidget* below = TitleLines(*dw_, ListTitles(*dw_, table_->fields(), true), "totals")) {
    layout()->addWidget(below);
  }
}

}  // namespace app::gui
