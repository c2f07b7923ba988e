#include "app/gui/form_canvas.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/datawindow_view.h"
#include "app/gui/form_field.h"
#include "app/gui/layout_style.h"
#include "app/gui/view_board.h"
#include "runtime/datawindow/text_util.h"

namespace app::gui {

namespace {

// The bands of a form from top to bottom.
constexpr const char* kBands[] = {"header", "detail", "summary", "footer"};

// The least size an object is drawn at, so that a field of no height can
// still be seen and clicked.
constexpr int kLeastWidth = 8;
constexpr int kLeastHeight = 14;

// Room kept beyond the rightmost object and under the last band.
constexpr int kMargin = 8;

// The most rows a row form draws.
constexpr long kMostRows = 500;

// The property that marks a field's editor with its row.
constexpr const char* kRowProperty = "row";

// The layers over the whole form rather than in one band.
bool IsLayer(const std::string& band) { return band == "foreground" || band == "background"; }

// Whether the field is a multi-line one: its edit says so, or its height
// holds two lines of its font.
bool IsMultiLine(const rt::DataWindowBase& dw, const std::string& column, const QRect& place,
                 const QFont& font) {
  for (const char* flag : {".edit.multiline", ".edit.autovscroll"}) {
    const std::string value = dw.Describe(column + flag);
    if (value == "1" || value == "yes") return true;
  }
  return place.height() >= 2 * QFontMetrics(font).lineSpacing() + 6;
}

}  // namespace

FormCanvas::FormCanvas(ViewBoard& board, rt::DataWindowControl& dw, QWidget* viewport, QWidget* parent)
    : QWidget(parent), board_(board), dw_(dw), viewport_(viewport), row_(dw.RowCount() > 0 ? 1 : 0) {
  setObjectName("form");
  const std::optional<QColor> colour = ColourOf(dw.Describe("datawindow.color"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colour.value_or(Qt::white));
  setPalette(palette);
  setAutoFillBackground(true);

  // A free form draws its one row (or its design without one); a row form
  // its detail band once for each row.
  const bool free_form = IsFreeForm(dw);
  const long rows = free_form ? 1 : std::min(dw.RowCount(), kMostRows);
  auto height = [&](const char* band) {
    return PixelsDown(NumberOf(dw.Describe(std::string("datawindow.") + band + ".height")));
  };
  std::map<std::string, int> tops;  // band -> its top in pixels (the detail band's first row)
  int top = 0;
  for (const char* band : kBands) {
    tops[band] = top;
    top += std::string(band) == "detail" ? height(band) * static_cast<int>(rows) : height(band);
  }
  int right = 0;
  int bottom = top;
  // Behind the bands first, in front of them last; buttons over what they
  // stand on.
  std::vector<std::string> names = ObjectNames(dw);
  auto layer = [&](const std::string& name) {
    const std::string band = dw.Describe(name + ".band");
    if (band == "background") return 0;
    if (band == "foreground") return 3;
    return dw.Describe(name + ".type") == "button" ? 2 : 1;
  };
  std::stable_sort(names.begin(), names.end(),
                   [&](const std::string& a, const std::string& b) { return layer(a) < layer(b); });
  const long first_row = dw.RowCount() > 0 ? 1 : 0;
  for (const std::string& name : names) {
    const std::string band = dw.Describe(name + ".band");
    if (!IsLayer(band) && tops.find(band) == tops.end()) continue;
    const bool detail = band == "detail";
    for (long r = 1; r <= (detail ? rows : 1); ++r) {
      row_ = detail && !free_form ? r : first_row;
      const int at = IsLayer(band) ? 0 : tops[band] + (detail ? height("detail") * static_cast<int>(r - 1) : 0);
      QWidget* widget = AddObject(name, dw.Describe(name + ".type"), at);
      if (widget == nullptr) continue;
      right = std::max(right, widget->geometry().right());
      bottom = std::max(bottom, widget->geometry().bottom());
    }
  }
  for (const Line& line : lines_) right = std::max({right, line.line.x1(), line.line.x2()});
  OrderTabs();
  setFixedSize(right + kMargin, bottom + kMargin);
}

bool IsRowForm(const rt::DataWindowBase& dw) {
  if (!dw.HasDefinition() || IsFreeForm(dw) || dw.Describe("datawindow.processing") != "0") return false;
  for (const std::string& name : ObjectNames(dw)) {
    const std::string type = dw.Describe(name + ".type");
    if ((type == "text" || type == "button") && dw.Describe(name + ".band") == "detail") return true;
  }
  return false;
}

QWidget* FormCanvas::FieldEditor(std::string_view column) const {
  QWidget* found = nullptr;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant row = child->property(kRowProperty);
    if (!row.isValid() || !rt::dw::NameEqual()(child->objectName().toStdString(), column)) continue;
    if (row.toLongLong() == dw_->GetRow()) return child;
    if (found == nullptr) found = child;
  }
  return found;
}

QWidget* FormCanvas::AddObject(const std::string& name, const std::string& type, int top) {
  if (type == "line") {
    AddLine(name, top);
    return nullptr;
  }
  if (PropertyOn(*dw_, name, "visible", row_) == "0") return nullptr;
  QRect place = PlaceOf(*dw_, name).translated(0, top);
  // A column kept for the scripts has no place in the layout: not drawn.
  if (place.width() == 0 && place.height() == 0) return nullptr;
  place.setWidth(std::max(place.width(), kLeastWidth));
  place.setHeight(std::max(place.height(), kLeastHeight));
  QWidget* widget = nullptr;
  if (type == "text") {
    widget = AddText(name);
  } else if (type == "compute") {
    widget = AddCompute(name);
  } else if (type == "column") {
    widget = AddField(name, place);
  } else if (type == "button") {
    widget = AddButton(name);
  }
  if (widget == nullptr) return nullptr;
  widget->setObjectName(QString::fromStdString(name));
  widget->setGeometry(place);
  return widget;
}

QWidget* FormCanvas::AddText(const std::string& name) {
  auto* label = new QLabel(DesktopText(PropertyOn(*dw_, name, "text", row_)), this);
  label->setFont(FontOf(*dw_, name, font()));
  label->setAlignment(AlignmentOf(*dw_, name));
  // A text that does not fit its width on one line breaks into lines where
  // its height holds them, as the platform draws it.
  const int height = PixelsDown(NumberOf(dw_->Describe(name + ".height")));
  label->setWordWrap(height >= 2 * QFontMetrics(label->font()).lineSpacing());
  FrameObject(*label, *dw_, name);
  PaintObject(*label, *dw_, name, row_);
  return label;
}

QWidget* FormCanvas::AddCompute(const std::string& name) {
  auto* label = new QLabel(row_ > 0 ? DesktopText(dw_->DisplayText(row_, name)) : QString(), this);
  label->setFont(FontOf(*dw_, name, font()));
  label->setAlignment(AlignmentOf(*dw_, name));
  FrameObject(*label, *dw_, name);
  PaintObject(*label, *dw_, name, row_);
  return label;
}

QWidget* FormCanvas::AddField(const std::string& name, const QRect& place) {
  rt::DataWindowControl& dw = *dw_;
  const QFont font = FontOf(dw, name, this->font());
  const bool editable = MayEdit(dw, name, row_);
  QWidget* editor = MakeFieldEditor(
      FieldPlace{board_, dw, row_, name, viewport_, this, IsMultiLine(dw, name, place, font)}, font);
  editor->setFont(font);
  editor->setProperty(kRowProperty, static_cast<qlonglong>(row_));
  PaintObject(*editor, dw, name, row_);
  LookEditable(*editor, editable, BackgroundOf(dw, name, row_).has_value());
  const int32_t sequence = NumberOf(dw.Describe(name + ".tabsequence"));
  if (editable && sequence > 0) {
    editor->setFocusPolicy(Qt::StrongFocus);
    tab_order_.emplace_back(sequence, editor);
  } else {
    // Out of the tab order; a click still reaches the control, which keeps
    // the focus where it belongs.
    editor->setFocusPolicy(Qt::ClickFocus);
  }
  return editor;
}

QWidget* FormCanvas::AddButton(const std::string& name) {
  auto* button = new QPushButton(DesktopText(dw_->Describe(name + ".text")), this);
  button->setFont(FontOf(*dw_, name, font()));
  button->setEnabled(row_ > 0 && dw_->enabled);
  // A stop of Tab in its place on the form, where Space or Enter clicks
  // it; a click leaves the focus in the field being edited, whose text
  // the control's click accepts.
  button->setFocusPolicy(Qt::TabFocus);
  button->setAutoDefault(true);
  buttons_.push_back(button);
  const std::string tag = dw_->Describe(name + ".tag");
  if (!tag.empty() && tag != "?" && tag != "!") button->setToolTip(QString::fromStdString(tag));
  const long row = row_;
  connect(button, &QPushButton::clicked, this, [this, name, button, row] {
    if (board_.redrawing() || !dw_.IsValid()) return;
    const QPoint at = button->mapTo(viewport_ != nullptr ? viewport_ : this, QPoint(1, 1));
    board_.Act(dw_->name() + ".buttonclicked", [&] { dw_->PersonClick(row, name, at.x(), at.y()); });
  });
  return button;
}

void FormCanvas::AddLine(const std::string& name, int top) {
  if (PropertyOn(*dw_, name, "visible", row_) == "0") return;
  auto number = [&](const char* property) { return NumberOf(dw_->Describe(name + "." + property)); };
  const QLine line(PixelsAcross(number("x1")), top + PixelsDown(number("y1")), PixelsAcross(number("x2")),
                   top + PixelsDown(number("y2")));
  const int width = std::max(1, PixelsDown(number("pen.width")));
  lines_.push_back(Line{line, width, ColourOf(PropertyOn(*dw_, name, "pen.color", row_)).value_or(Qt::black)});
}

namespace {

// Whether `a` comes before `b` as the form is read: the line above first,
// on one line (their middles within the taller's half height) the left one.
bool ReadBefore(const QRect& a, const QRect& b) {
  const int across = std::max(a.height(), b.height()) / 2;
  if (std::abs(a.center().y() - b.center().y()) > across) return a.center().y() < b.center().y();
  return a.left() < b.left();
}

}  // namespace

void FormCanvas::OrderTabs() {
  std::stable_sort(tab_order_.begin(), tab_order_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QWidget*> chain;
  for (const auto& [sequence, editor] : tab_order_) chain.push_back(editor);
  // Each button before the first field of the chain that the form shows
  // after it.
  std::stable_sort(buttons_.begin(), buttons_.end(),
                   [](const QWidget* a, const QWidget* b) { return ReadBefore(a->geometry(), b->geometry()); });
  for (QWidget* button : buttons_) {
    const auto after = std::find_if(chain.begin(), chain.end(), [&](const QWidget* stop) {
      return ReadBefore(button->geometry(), stop->geometry());
    });
    chain.insert(after, button);
  }
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QWidget* FormCanvas::FirstField() const { return tab_order_.empty() ? nullptr : tab_order_.front().second; }

void FormCanvas::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  for (const Line& line : lines_) {
    painter.setPen(QPen(line.colour, line.width));
    painter.drawLine(line.line);
  }
}

}  // namespace app::gui
