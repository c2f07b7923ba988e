/*
 * Prints a window from top to bottom as plain text, reading its controls without changing them.
 * The parts are found once and handed to one printing function each, while static texts and edits
 * are read from the window itself, as the parts do not hold them. The grid comes out as a form or
 * as one page of a list, and parts that were not found are left out.
 */
#include "app/window_view.h"

#include <ostream>

#include "app/datawindow_view.h"
#include "app/text_lines.h"
#include "app/window_parts.h"
#include "module/host/w_base.h"
#include "runtime/control.h"

namespace app {

namespace {

void PrintPeriod(std::ostream& out, const host::uo_calendar& period) {
  out << "期间：" << period.em_1->text << " 至 " << period.em_2->text
      << (period.enabled ? "" : "（不可修改）") << "\n";
}

void PrintBar(std::ostream& out, const host::uo_outlookbar& bar) {
  out << "导航栏：\n";
  for (long row = 1; row <= bar.RowCount(); ++row) {
    const rt::Value id = bar.GetItemNumber(row, "iconid");
    // The null test must come first, as the decimal is dereferenced without a further check. A row
    // without an id is never the current one.
    const bool current = !id.IsNull() && id.ToDecimal()->Truncated() == bar.ii_iconid;
    out << "  " << row << ". " << bar.DisplayText(row, "icontext") << (current ? "  ◀ 当前" : "")
        << "\n";
  }
  if (bar.RowCount() == 0) out << "  （没有可用的项目）\n";
  // The items of the closed groups, which a person reaches through their
  // group's caption.
  const std::vector<host::uo_outlookbar::Item>& items = bar.items();
  std::string closed;
  std::string group;
  for (const host::uo_outlookbar::Item& item : items) {
    // The group of the last item counts as the open one, whose items the rows above already show.
    // With items a and b in group A, c in B and d in C, this prints "〔A〕a、b  〔B〕c". Items of a
    // group must stand together, or its heading appears again.
    if (item.group == items.back().group) continue;
    if (item.group != group) {
      group = item.group;
      closed += (closed.empty() ? "" : "  ") + ("〔" + group + "〕");
    } else {
      closed += "、";
    }
    closed += item.caption;
  }
  if (!closed.empty()) out << "  其他分组：" << closed << "\n";
}

// The window's own texts, one-line edits and edit masks (as the date
// window's date, which its OK takes), as a dialog shows them; an edit
// mask with the mask its text is typed in.
void PrintTexts(std::ostream& out, const rt::Window& window) {
  for (const rt::Ref<rt::Control>& control : window.control()) {
    if (!control.IsValid() || !control->visible) continue;
    // An empty static text prints nothing, whereas an empty edit below still gets its line, so
    // that a person sees the field and its name.
    if (auto text = control.As<rt::StaticText>(); text.IsValid() && !text->text.empty()) {
      out << "  " << text->text << "\n";
    } else if (auto edit = control.As<rt::SingleLineEdit>(); edit.IsValid()) {
      out << "输入栏 " << edit->name() << "：" << edit->text << "\n";
    } else if (auto masked = control.As<rt::EditMask>(); masked.IsValid()) {
      out << "输入栏 " << masked->name() << (masked->mask.empty() ? "" : "（" + masked->mask + "）") << "："
          << masked->text << "\n";
    }
  }
}

void PrintButtons(std::ostream& out, const WindowParts& parts) {
  out << "按钮：";
  int n = 0;
  // The numbers are positions in `parts.buttons`, counted from 1, so they run from left to right
  // and shift when a button is hidden or disabled. The caption keeps its accelerator here.
  for (const auto& button : parts.buttons) {
    ++n;
    out << (n == 1 ? "" : "  ") << "[" << n << " " << ButtonCaption(*button) << "]";
  }
  out << (n == 0 ? "（没有可用的按钮）" : "") << "\n";
}

// The buttons drawn in the form on row 1.
void PrintFormButtons(std::ostream& out, const rt::DataWindowBase& grid) {
  std::string shown;
  for (const std::string& name : ShownButtons(grid, 1)) {
    shown += "  [" + name + " " + grid.Describe(name + ".text") + "]";
  }
  // Each button is added with two blanks before it, and substr drops those of the first; the test
  // for an empty text keeps that cut within range.
  if (!shown.empty()) out << "表单按钮：" << shown.substr(2) << "\n";
}

void PrintGrid(std::ostream& out, const host::u_vst_dw& grid, long list_first) {
  // A grid without a definition is reported as empty before its layout or rows are asked for.
  if (!grid.HasDefinition()) {
    out << grid.name() << "：（空）\n";
    return;
  }
  const bool form = IsFreeForm(grid);
  out << grid.name() << "：" << (form ? "表单 " : "列表 ") << grid.DataObject() << "\n";
  if (form) {
    PrintForm(out, grid);
    // The form's buttons are read for row 1, so a form without rows skips them.
    if (grid.RowCount() > 0) PrintFormButtons(out, grid);
  } else {
    PrintList(out, grid, list_first, kListPage);
  }
}

}  // namespace

void PrintWindow(std::ostream& out, const rt::Window& window, long list_first) {
  const WindowParts parts = FindParts(window);
  out << "══ " << window.title << " ══\n";
  if (parts.period.IsValid()) PrintPeriod(out, *parts.period);
  if (parts.bar.IsValid()) PrintBar(out, *parts.bar);
  PrintTexts(out, window);
  PrintButtons(out, parts);
  if (parts.grid.IsValid()) PrintGrid(out, *parts.grid, list_first);
  // Only windows derived from w_base carry this text; for others, or when it is empty, the status
  // line is left out.
  if (const auto* base = dynamic_cast<const host::w_base*>(&window); base && !base->microhelp().empty()) {
    out << "状态栏：" << base->microhelp() << "\n";
  }
}

}  // namespace app
