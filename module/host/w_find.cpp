/*
 * Takes a snapshot of the grid's visible column numbers when the dialog opens, then searches one
 * of them row by row on request. The column button and the search share that list and a 0-based
 * index into it, so columns shown or hidden afterwards are not noticed. No search position is kept
 * here: each search starts from the grid's own current row.
 */
#include "module/host/w_find.h"

#include "module/host/application.h"
#include "module/host/msg.h"
#include "module/host/u_vst_dw.h"

namespace host {

namespace {

// The columns of the grid a person sees, by number.
std::vector<int> ShownColumns(const rt::DataWindowControl& grid) {
  std::vector<int> shown;
  for (int n = 1; n <= grid.ColumnCount(); ++n) {
    if (grid.Describe("#" + std::to_string(n) + ".visible") == "1") shown.push_back(n);
  }
  return shown;
}

}  // namespace

w_find::w_find() {
  SetClassName("w_find");
  title = "查找";
  width = 1400;
  height = 500;
  ExtendEvent("create", [this](rt::EventCall&) -> rt::EventResult {
    st_column = CreateControl<rt::StaticText>("st_column");
    st_column->x = 40;
    st_column->y = 40;
    st_column->width = 900;
    st_found = CreateControl<rt::StaticText>("st_found");
    st_found->x = 40;
    st_found->y = 280;
    st_found->width = 900;
    sle_find = CreateControl<rt::SingleLineEdit>("sle_find");
    sle_find->x = 40;
    sle_find->y = 160;
    sle_find->width = 900;
    cb_column = CreateControl<u_ownbtn>("cb_column");
    cb_column->text = "换列(&C)";
    cb_column->x = 1000;
    cb_column->y = 40;
    cb_ok->text = "查找下一个(&N)";
    cb_ok->default_ = true;
    cb_ok->x = 1000;
    cb_ok->y = 160;
    cb_cancel->x = 1000;
    cb_cancel->y = 280;
    cb_column->ExtendEvent("clicked", [this] { NextColumn(); });
    cb_ok->ExtendEvent("clicked", [this] { FindNext(); });
    cb_cancel->ExtendEvent("clicked", [this] { rt::Close(*this); });
    return std::nullopt;
  });
  ExtendEvent("open", [this] {
    grid_ = message().powerobjectparm.As<rt::DataWindowControl>();
    if (grid_.IsValid()) {
      shown_ = ShownColumns(*grid_);
      const auto host_grid = grid_.As<u_vst_dw>();
      // ii_column counts from 1, chosen_ from 0. With shown_ {2, 5, 7}, ii_column 3 gives chosen_
      // 2, so column 7 is searched; a value outside 1 to 3 leaves chosen_ alone.
      const int wanted = host_grid.IsValid() ? host_grid->ii_column : 1;
      if (wanted >= 1 && static_cast<size_t>(wanted) <= shown_.size()) chosen_ = wanted - 1;
    }
    ShowColumn();
  });
}

void w_find::NextColumn() {
  // Also keeps the modulo below from dividing by zero.
  if (shown_.empty()) return;
  chosen_ = (chosen_ + 1) % shown_.size();
  ShowColumn();
}

void w_find::ShowColumn() {
  if (!grid_.IsValid() || shown_.empty()) {
    st_column->text = "查找：（无可查找的列）";
    return;
  }
  const std::string name = grid_->Describe("#" + std::to_string(column()) + ".name");
  std::string label = grid_->Describe(name + "_t.text");
  // A column without a usable header text is shown by its own name.
  if (label == "!" || label == "?" || label.empty()) label = name;
  st_column->text = "查找：" + label;
}

long w_find::FindNext() {
  const std::string& sought = sle_find->text;
  if (!grid_.IsValid() || shown_.empty() || sought.empty()) return 0;
  rt::DataWindowControl& grid = *grid_;
  const long rows = grid.RowCount();
  for (long step = 1; step <= rows; ++step) {
    // With 5 rows and row 3 current, the steps visit 4, 5, 1, 2 and 3, so the current row is
    // tested last. With no rows the loop never reaches the modulo.
    const long row = (grid.GetRow() + step - 1) % rows + 1;
    if (grid.DisplayText(row, column()).find(sought) == std::string::npos) continue;
    grid.ScrollToRow(row);
    st_found->text = "找到：第 " + std::to_string(row) + " 行";
    return row;
  }
  st_found->text.clear();
  msg("提示", rt::Value("没有找到“" + sought + "”！"), 2, 1, 1);
  return 0;
}

}  // namespace host
