// A free form drawn from its definition: the header, detail, summary and
// footer bands one under the other at their heights (a row form's detail
// band once for each of its rows), and in them the
// objects at their places as the definition gives them (the layers in
// front of and behind the bands over the whole form). Texts show in their
// colours, fonts, alignment and borders; fields are editors (form_field.h),
// read-only where a person may not edit them on the row (out of the tab
// order, protected, or the DataWindow read-only or disabled); computed
// fields show their value; the buttons lie over the labels they stand on;
// lines are drawn with their pen. Hidden objects are not drawn. The fields
// that a person may edit take the focus in the definition's tab order,
// the buttons among them where they stand on the form (Space or Enter
// clicks a button that has the focus).
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/datawindow_control.h"
#include "runtime/ref.h"

namespace app::gui {

class ViewBoard;

// Whether the DataWindow is a row form: a tabular one whose detail band
// holds texts or buttons, so that each row is drawn as a small form laid
// out as the band is, rather than as a line of a table.
bool IsRowForm(const rt::DataWindowBase& dw);

class FormCanvas : public QWidget {
 public:
  // `viewport` is where the control's pointer positions are read (the
  // scrolled area the canvas is shown in).
  FormCanvas(ViewBoard& board, rt::DataWindowControl& dw, QWidget* viewport, QWidget* parent);

  // The editor of the field `column` on the current row (or on the first
  // row drawn when the current one has none), nullptr when none is shown.
  QWidget* FieldEditor(std::string_view column) const;
  // The first field a person may edit in the tab order, nullptr when none.
  QWidget* FirstField() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Line {
    QLine line;
    int width;
    QColor colour;
  };
  // Adds the object `name` at `top` pixels (its band's top); nullptr when
  // it is not drawn.
  QWidget* AddObject(const std::string& name, const std::string& type, int top);
  QWidget* AddText(const std::string& name);
  QWidget* AddCompute(const std::string& name);
  QWidget* AddField(const std::string& name, const QRect& place);
  QWidget* AddButton(const std::string& name);
  void AddLine(const std::string& name, int top);
  // Chains the editable fields in the tab order, and the buttons among
  // them where they stand on the form.
  void OrderTabs();

  ViewBoard& board_;
  rt::Ref<rt::DataWindowControl> dw_;
  QWidget* viewport_;
  long row_;  // the row being drawn: from 1, or 0 when the form has none
  std::vector<std::pair<int32_t, QWidget*>> tab_order_;
  std::vector<QWidget*> buttons_;
  std::vector<Line> lines_;
};

}  // namespace app::gui
