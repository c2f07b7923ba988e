/*
 * Turns what a person names in text into clicks, keystrokes and events on a window's controls.
 * Actions on the bar, the buttons, the grid or the period find them with FindParts, then resolve
 * the number, caption or label given, and answer with a message when nothing fits. The work itself
 * mostly goes through RunTurn, which hands it to the runtime's dispatcher under a label naming the
 * control and event. Typed text passes TextRefusal first, so a control is not touched by text that
 * cannot be stored.
 */
#include "app/person_actions.h"

#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "app/datawindow_view.h"
#include "app/window_parts.h"
#include "runtime/environment.h"
#include "runtime/scripted_frontend.h"
#include "runtime/utf8.h"

namespace app {

namespace {

// A whole number written as the text; 0 when it is none.
long NumberOf(std::string_view text) {
  long number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: "12" gives 12, while "12a", " 12", "+12", an empty text or a
  // number too large for long give 0. Callers count from 1, so 0 can stand for "no number"; "-3"
  // does come back as -3, which their range checks turn away.
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Why the field `label` refuses `text` as typed, before anything reaches
// it; "" for a text it may take: only valid text is stored.
std::string TextRefusal(std::string_view label, std::string_view text) {
  switch (rt::utf8::FindTextFault(text)) {
    case rt::utf8::TextFault::kNone: return "";
    case rt::utf8::TextFault::kNotUtf8:
      return "栏目“" + std::string(label) + "”不接受输入的内容：其中有不是 UTF-8 文字的字节";
    case rt::utf8::TextFault::kNul:
      return "栏目“" + std::string(label) + "”不接受输入的内容：其中有空字符（NUL）";
  }
  return "";
}

void RunTurn(std::string_view where, const std::function<void()>& action) {
  rt::Env().dispatcher().Run(where, action);
}

// Whether a caption answers what a person named, exactly or, with
// `plain`, as both read without their accelerators.
bool CaptionNames(const std::string& caption, std::string_view wanted, bool plain) {
  return plain ? PlainCaption(caption) == PlainCaption(std::string(wanted)) : caption == wanted;
}

// The form's button of that name or text shown on row 1, or "". An exact
// name or text wins over a text read without its accelerator.
std::string FormButton(const host::u_vst_dw& grid, std::string_view wanted) {
  if (!grid.HasDefinition() || grid.RowCount() < 1 || !IsFreeForm(grid)) return "";
  const std::vector<std::string> buttons = ShownButtons(grid, 1);
  // Strictness is the outer loop, so an exact match on a later button beats a loose match on an
  // earlier one. With "&Save" before "Save", the wanted text "Save" picks the second.
  for (bool plain : {false, true}) {
    for (const std::string& name : buttons) {
      if ((!plain && rt::dw::NameEqual()(name, wanted)) ||
          CaptionNames(grid.Describe(name + ".text"), wanted, plain)) {
        return name;
      }
    }
  }
  return "";
}

// The command button a person names by its number, caption or name; an
// exact caption or name wins over a caption read without its accelerator.
rt::CommandButton* NamedButton(const WindowParts& parts, std::string_view wanted) {
  const long number = NumberOf(wanted);
  // A number in range wins over any caption or name; one out of range falls through and is tried
  // as a caption.
  if (number >= 1 && number <= static_cast<long>(parts.buttons.size())) return &*parts.buttons[number - 1];
  for (bool plain : {false, true}) {
    for (const rt::Ref<rt::CommandButton>& button : parts.buttons) {
      if ((!plain && rt::dw::NameEqual()(button->name(), wanted)) ||
          CaptionNames(ButtonCaption(*button), wanted, plain)) {
        return &*button;
      }
    }
  }
  return nullptr;
}

}  // namespace

std::string ClickBarItem(rt::Window& window, std::string_view item) {
  const WindowParts parts = FindParts(window);
  if (!parts.bar.IsValid()) return "窗口没有导航栏";
  host::uo_outlookbar& bar = *parts.bar;
  long row = NumberOf(item);
  // Captions are searched when the text is no number; the loop stops at the first match. A number
  // beyond the last row falls through to the closed groups, where it is compared as a caption.
  if (row == 0) {
    for (long r = 1; r <= bar.RowCount() && row == 0; ++r) {
      if (bar.DisplayText(r, "icontext") == item) row = r;
    }
  }
  if (row >= 1 && row <= bar.RowCount()) {
    RunTurn("dw_bar.clicked", [&] { bar.PersonClick(row, "icontext"); });
    return "";
  }
  // An item of a closed group: the person opens its group and clicks it
  // there, where it stands at its place among the group's items.
  const std::vector<host::uo_outlookbar::Item>& items = bar.items();
  for (const host::uo_outlookbar::Item& wanted : items) {
    // The last item's group is skipped here: its items are taken to be the ones on show, which the
    // row search above covers. Inside this loop the list has at least one item, so back() is
    // valid.
    if (wanted.caption != item || wanted.group == items.back().group) continue;
    long place = 0;
    // Counts the group's items up to and including the wanted one. With groups A, B, A and the
    // third item wanted, place is 2. Comparing addresses rather than captions keeps items with the
    // same caption apart.
    for (const host::uo_outlookbar::Item& other : items) {
      if (other.group == wanted.group) ++place;
      if (&other == &wanted) break;
    }
    const int32_t id = wanted.id;
    RunTurn("dw_bar.clicked", [&] {
      bar.TriggerEvent("ue_itemclicked", {rt::Value::Long(place), rt::Value::Long(id), rt::Value(""),
                                          rt::Value(""), rt::Value("trigger")});
    });
    return "";
  }
  return "导航栏没有项目“" + std::string(item) + "”";
}

std::string ClickButton(rt::Window& window, std::string_view wanted) {
  const WindowParts parts = FindParts(window);
  if (rt::CommandButton* button = NamedButton(parts, wanted)) {
    // Read before the click, because scripts run by the click can change the caption.
    const std::string caption = ButtonCaption(*button);
    if (!rt::PersonClick(window, button->name())) return "按钮“" + caption + "”不能点击";
    return "";
  }
  if (parts.grid.IsValid()) {
    host::u_vst_dw& grid = *parts.grid;
    // Reached when no command button matched, so a window button takes precedence over a form
    // button of the same name.
    if (const std::string name = FormButton(grid, wanted); !name.empty()) {
      RunTurn(grid.name() + ".clicked", [&] { grid.PersonClick(1, name); });
      return "";
    }
  }
  return "没有可以点击的按钮“" + std::string(wanted) + "”";
}

std::string OpenListRow(rt::Window& window, std::string_view text) {
  const WindowParts parts = FindParts(window);
  if (!parts.grid.IsValid() || !parts.grid->HasDefinition() || IsFreeForm(*parts.grid)) {
    return "窗口中没有列表";
  }
  host::u_vst_dw& grid = *parts.grid;
  const long row = NumberOf(text);
  // Text that is no number has become 0 and is refused here too.
  if (row < 1 || row > grid.RowCount()) return "列表没有第 " + std::string(text) + " 行";
  // Without a bar there is nothing to raise the item event on, so the double click goes to the
  // grid even when it has no script for it.
  if (grid.HasScript("doubleclicked") || !parts.bar.IsValid()) {
    // A double click on a row lands on one of its columns, never off them.
    const std::string column = grid.Describe("#1.name");
    RunTurn(grid.name() + ".doubleclicked", [&] { grid.PersonDoubleClick(row, column); });
    return "";
  }
  host::uo_outlookbar& bar = *parts.bar;
  RunTurn(grid.name() + ".doubleclicked", [&] {
    bar.TriggerEvent("ue_itemclicked", {rt::Value::Long(row), rt::Value::Long(bar.ii_iconid),
                                        rt::Value(grid.DataObject()), rt::Value(""), rt::Value("")});
  });
  return "";
}

std::string TypeIntoEdit(rt::Window& window, std::string_view name, std::string_view text) {
  if (std::string refusal = TextRefusal(name, text); !refusal.empty()) return refusal;
  bool typed = false;
  // The result is read right after this call, so the code relies on the dispatcher running the
  // action before it returns.
  RunTurn(std::string(name) + ".modified", [&] { typed = rt::PersonSetText(window, name, text); });
  return typed ? "" : "窗口中没有可以输入的栏目“" + std::string(name) + "”";
}

std::string SetPeriod(rt::Window& window, std::string_view from, std::string_view to) {
  const WindowParts parts = FindParts(window);
  if (!parts.period.IsValid()) return "窗口没有期间";
  host::uo_calendar& period = *parts.period;
  if (!period.enabled) return "期间现在不能修改";
  // Both texts are checked before either is stored, so a bad end leaves the start unchanged.
  for (std::string_view text : {from, to}) {
    if (std::string refusal = TextRefusal("期间", text); !refusal.empty()) return refusal;
  }
  // Each edit is filled and its event raised before the next, so a script on the start's
  // "modified" still sees the old end.
  for (auto [edit, text] : {std::pair{period.em_1, from}, std::pair{period.em_2, to}}) {
    edit->text = std::string(text);
    RunTurn(edit->name() + ".modified", [&] { edit->TriggerEvent("modified"); });
  }
  return "";
}

std::string TypeIntoField(rt::Window& window, std::string_view name, std::string_view text) {
  const WindowParts parts = FindParts(window);
  if (!parts.grid.IsValid() || !IsFreeForm(*parts.grid) || parts.grid->RowCount() < 1) {
    return "窗口中没有表单";
  }
  host::u_vst_dw& grid = *parts.grid;
  const std::vector<ShownField> fields = ShownFields(grid, 1);
  // Points into fields, which must therefore stay alive and unchanged until the turn is over.
  const ShownField* field = FindField(fields, name);
  if (field == nullptr || !field->column) return "表单中没有栏目“" + std::string(name) + "”";
  std::string refusal = TextRefusal(field->label, text);
  if (!refusal.empty()) return refusal;
  RunTurn(grid.name() + ".edit", [&] {
    grid.PersonClick(1, field->name);
    // Typing goes to the current column, and the click may not have moved there. Without this
    // check the text could land in another field.
    if (!rt::dw::NameEqual()(grid.GetColumnName(), field->name) || grid.PersonType(text) != 1) {
      refusal = "栏目“" + field->label + "”不能编辑";
      return;
    }
    // Typing leaves the text pending in the edit; AcceptText is what passes it to the column, or
    // reports that it was refused.
    if (grid.AcceptText() != 1) refusal = "栏目“" + field->label + "”没有接受输入的内容";
  });
  return refusal;
}

std::string TypeIntoCell(rt::Window& window, std::string_view row_text, std::string_view name,
                         std::string_view text) {
  const WindowParts parts = FindParts(window);
  if (!parts.grid.IsValid() || !parts.grid->HasDefinition() || IsFreeForm(*parts.grid)) {
    return "窗口中没有列表";
  }
  host::u_vst_dw& grid = *parts.grid;
  const long row = NumberOf(row_text);
  if (row < 1 || row > grid.RowCount()) return "列表没有第 " + std::string(row_text) + " 行";
  const std::vector<ShownField> fields = ShownFields(grid, row);
  const ShownField* field = FindField(fields, name);
  if (field == nullptr || !field->column) return "列表中没有栏目“" + std::string(name) + "”";
  std::string refusal = TextRefusal(field->label, text);
  if (!refusal.empty()) return refusal;
  RunTurn(grid.name() + ".edit", [&] {
    grid.PersonClick(row, field->name);
    // The row is compared as well as the column: if the click on row 3 leaves row 2 current, the
    // text would otherwise change row 2.
    if (grid.GetRow() != row || !rt::dw::NameEqual()(grid.GetColumnName(), field->name) ||
        grid.PersonType(text) != 1) {
      refusal = "第 " + std::to_string(row) + " 行的栏目“" + field->label + "”不能编辑";
      return;
    }
    if (grid.AcceptText() != 1) refusal = "栏目“" + field->label + "”没有接受输入的内容";
  });
  return refusal;
}

std::string PressEnter(rt::Window& window) {
  const WindowParts parts = FindParts(window);
  // Enter goes to the current cell, so a grid with no current row has nothing to receive it.
  if (!parts.grid.IsValid() || parts.grid->GetRow() < 1) return "窗口中没有当前的栏目";
  host::u_vst_dw& grid = *parts.grid;
  RunTurn(grid.name() + ".key", [&] { grid.PersonKey(rt::KeyCode::Enter); });
  return "";
}

std::string CloseWindow(rt::Window& window) {
  // The answer is "" even if the window stays open; a caller that needs to know must look at the
  // window.
  RunTurn(window.ClassName() + ".close", [&] { rt::Close(window); });
  return "";
}

}  // namespace app
