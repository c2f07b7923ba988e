#include "module/codec/nvo_vomrak_xxlr.h"

#include <array>
#include <optional>
#include <string_view>

#include "module/host/application.h"
#include "runtime/builtins.h"
#include "runtime/operators.h"

namespace kestrova {

namespace {

// How the row parts of one list follow each other.
enum class Layout { OnePerLine, TwoPerLine, Numbered, OneLine };

constexpr std::string_view kOpen = "（";
constexpr std::string_view kClose = "）";
constexpr std::string_view kLineBreak = "\r\n";

// The layout of a list, chosen by the upper-cased name of its DataWindow
// object. Every name not listed runs its rows together on one line.
Layout LayoutOf(const std::string& upper_dataobject) {
  struct Entry {
    std::string_view name;
    Layout layout;
  };
  static constexpr std::array<Entry, 15> kLayouts = {{
      {"D_VOMRAK_HZXX", Layout::OnePerLine},
      {"D_VOMRAK_FSZ_BWRY", Layout::OnePerLine},
      {"D_VOMRAK_FXZ_BWRY", Layout::OnePerLine},
      {"D_VOMRAK_TSZ", Layout::OnePerLine},
      {"D_VOMRAK_FSZ", Layout::TwoPerLine},
      {"D_VOMRAK_FXZ", Layout::TwoPerLine},
      {"D_VOMRAK_KSRYDX", Layout::TwoPerLine},
      {"D_VOMRAK_KSRYDX_ALL", Layout::TwoPerLine},
      {"D_VOMRAK_CLRYDX", Layout::TwoPerLine},
      {"D_VOMRAK_CLRYDX_ALL", Layout::TwoPerLine},
      {"D_VOMRAK_YCPG", Layout::TwoPerLine},
      {"D_VOMRAK_CLYCPG", Layout::TwoPerLine},
      {"D_VOMRAK_YYFX", Layout::Numbered},
      {"D_VOMRAK_ZGCS", Layout::Numbered},
      {"D_VOMRAK_KFLY", Layout::Numbered},
  }};
  for (const Entry& entry : kLayouts) {
    if (entry.name == upper_dataobject) return entry.layout;
  }
  return Layout::OneLine;
}

// The format a date or date-time column is written with: its edit mask when
// it is one of the masks the lists use, else year and month only.
std::string DateFormat(const std::string& mask, bool with_time) {
  if (mask == "yyyy-mm-dd") return mask;
  if (with_time && mask == "yyyy-mm-dd hh:mm") return mask;
  return "yyyy-mm";
}

// The text that column `j` of row `i` contributes, or nothing when the
// column's value is empty or its type takes no part. The type is tested by
// its leading letters, datetime before date.
std::optional<std::string> ItemText(const rt::DataWindowBase& dw, long i, int j,
                                    const std::string& type) {
  const std::string column = "#" + std::to_string(j);
  if (type.starts_with("char")) {
    rt::Value value = dw.GetItemString(i, j);
    if (value.IsNull() || value.AsString().empty()) return std::nullopt;
    return value.AsString();
  }
  if (type.starts_with("number") || type.starts_with("decimal")) {
    rt::Value value = dw.GetItemNumber(i, j);
    if (value.IsNull()) return std::nullopt;
    return rt::String(value).AsString();
  }
  if (type.starts_with("datetime")) {
    rt::Value value = dw.GetItemDateTime(i, j);
    if (value.IsNull()) return std::nullopt;
    std::string mask = dw.Describe(column + ".EditMask.mask");
    return rt::String(value, rt::Value(DateFormat(mask, true))).AsString();
  }
  if (type.starts_with("date")) {
    rt::Value value = dw.GetItemDate(i, j);
    if (value.IsNull()) return std::nullopt;
    std::string mask = dw.Describe(column + ".EditMask.mask");
    return rt::String(value, rt::Value(DateFormat(mask, false))).AsString();
  }
  return std::nullopt;
}

// The row text of row `i`: its contributing items joined by "_".
std::string RowText(const rt::DataWindowBase& dw, long i) {
  std::string row_text;
  // "!" (no definition) converts to 0 columns.
  int columns = static_cast<int>(rt::Integer(rt::Value(dw.Describe("DataWindow.Column.Count"))).AsInt());
  for (int j = 1; j <= columns; ++j) {
    const std::string column = "#" + std::to_string(j);
    std::string name = dw.Describe(column + ".name");
    if (dw.Describe(name + "_t.text") == "!") continue;  // no header text: never shown
    std::string tag = dw.Describe(name + "_t.tag");
    std::string type = dw.Describe(column + ".ColType");
    if (dw.Describe(column + ".visible") == "0") continue;
    std::optional<std::string> item = ItemText(dw, i, j, type);
    if (!item) continue;
    if (tag != "?") row_text += tag;
    row_text += *item;
    row_text += "_";
  }
  if (!row_text.empty() && row_text.back() == '_') row_text.pop_back();
  return row_text;
}

}  // namespace

nvo_vomrak_xxlr::nvo_vomrak_xxlr() { SetClassName("nvo_vomrak_xxlr"); }

bool nvo_vomrak_xxlr::uf_getvalue(rt::DataWindowBase& adw_xxlr, std::string& as_returnvalue) {
  as_returnvalue.clear();
  adw_xxlr.AcceptText();
  const Layout layout = LayoutOf(rt::Upper(rt::Value(adw_xxlr.DataObject())).AsString());
  const long rows = adw_xxlr.RowCount();
  for (long i = 1; i <= rows; ++i) {
    std::string row_text = RowText(adw_xxlr, i);
    if (row_text.empty()) continue;
    if (layout == Layout::Numbered) as_returnvalue += std::to_string(i) + ". ";
    as_returnvalue += kOpen;
    as_returnvalue += row_text;
    as_returnvalue += kClose;
    const bool line_ends = layout == Layout::OnePerLine || layout == Layout::Numbered ||
                           (layout == Layout::TwoPerLine && i % 2 == 0);
    if (line_ends) as_returnvalue += kLineBreak;
  }
  return true;
}

bool nvo_vomrak_xxlr::uf_setvalue(rt::DataWindowBase& adw_hlryxxlr, const std::string& as_columnname,
                                  const rt::Value& as_value, const rt::Value& ai_append) {
  if (adw_hlryxxlr.RowCount() < 1) return false;
  rt::Value ls_temp = adw_hlryxxlr.GetItemString(1, as_columnname);
  if (ls_temp.IsNull()) ls_temp = rt::Value(std::string());
  const std::string colour = as_columnname + ".color = " + std::to_string(host::gl_fontcolor3());

  const bool append = !ai_append.IsNull() && rt::IsTrue(rt::Eq(ai_append, rt::Value(1)));
  if (append) {
    adw_hlryxxlr.SetItem(1, as_columnname, rt::Add(ls_temp, as_value));
    adw_hlryxxlr.Modify(colour);
    return true;
  }
  if (as_value.IsNull() || rt::IsTrue(rt::Eq(as_value, ls_temp))) return false;
  adw_hlryxxlr.SetItem(1, as_columnname, as_value);
  adw_hlryxxlr.Modify(colour);
  return true;
}

}  // namespace kestrova
