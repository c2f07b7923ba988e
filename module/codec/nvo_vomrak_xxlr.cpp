#include "module/codec/nvo_vomrak_xxlr.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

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

// How a column takes part in the summary, as the list's definition says.
enum class ItemKind { Text, Number, DateTime, Date };

// One column that takes part: it has a header text, is visible and has a
// type that contributes.
struct SummaryColumn {
  int number;
  ItemKind kind;
  std::string tag;     // "?" when the header text has none
  std::string format;  // dates and date-times: the String format of the value
};

// The kind of a column by the leading letters of its type, datetime before
// date; nothing for a type that contributes nothing (long, real, time ...).
std::optional<ItemKind> KindOf(const std::string& type) {
  if (type.starts_with("char")) return ItemKind::Text;
  if (type.starts_with("number") || type.starts_with("decimal")) return ItemKind::Number;
  if (type.starts_with("datetime")) return ItemKind::DateTime;
  if (type.starts_with("date")) return ItemKind::Date;
  return std::nullopt;
}

// The columns of the list that take part in its summary, in column order.
// The layout is read once per build: the builder never changes it, so every
// row sees the same answers.
std::vector<SummaryColumn> SummaryColumns(const rt::DataWindowBase& dw) {
  std::vector<SummaryColumn> columns;
  // "!" (no definition) converts to 0 columns.
  const int count = static_cast<int>(rt::Integer(rt::Value(dw.Describe("DataWindow.Column.Count"))).AsInt());
  for (int j = 1; j <= count; ++j) {
    const std::string column = "#" + std::to_string(j);
    const std::string name = dw.Describe(column + ".name");
    if (dw.Describe(name + "_t.text") == "!") continue;  // no header text: never shown
    if (dw.Describe(column + ".visible") == "0") continue;
    std::optional<ItemKind> kind = KindOf(dw.Describe(column + ".ColType"));
    if (!kind) continue;
    std::string format;
    if (*kind == ItemKind::DateTime || *kind == ItemKind::Date) {
      format = DateFormat(dw.Describe(column + ".EditMask.mask"), *kind == ItemKind::DateTime);
    }
    columns.push_back({j, *kind, dw.Describe(name + "_t.tag"), std::move(format)});
  }
  return columns;
}

// The text column `column` of row `i` contributes, or nothing when its value
// is null (or, for text, empty).
std::optional<std::string> ItemText(const rt::DataWindowBase& dw, long i, const SummaryColumn& column) {
  rt::Value value;
  switch (column.kind) {
    case ItemKind::Text:
      value = dw.GetItemString(i, column.number);
      if (value.IsNull() || value.AsString().empty()) return std::nullopt;
      return value.AsString();
    case ItemKind::Number:
      value = dw.GetItemNumber(i, column.number);
      if (value.IsNull()) return std::nullopt;
      return rt::String(value).AsString();
    case ItemKind::DateTime:
      value = dw.GetItemDateTime(i, column.number);
      break;
    case ItemKind::Date:
      value = dw.GetItemDate(i, column.number);
      break;
  }
  if (value.IsNull()) return std::nullopt;
  return rt::String(value, rt::Value(column.format)).AsString();
}

// The row text of row `i`: its contributing items joined by "_".
std::string RowText(const rt::DataWindowBase& dw, long i, const std::vector<SummaryColumn>& columns) {
  std::string row_text;
  for (const SummaryColumn& column : columns) {
    std::optional<std::string> item = ItemText(dw, i, column);
    if (!item) continue;
    if (column.tag != "?") row_text += column.tag;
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
  const std::vector<SummaryColumn> columns = SummaryColumns(adw_xxlr);
  const long rows = adw_xxlr.RowCount();
  for (long i = 1; i <= rows; ++i) {
    std::string row_text = RowText(adw_xxlr, i, columns);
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
