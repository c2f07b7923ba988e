#include "module/host/uf_save_dw_as_excel.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "module/host/msg.h"
#include "module/host/notice.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace host {
namespace {

// A column as the grid shows it.
struct ShownColumn {
  std::string name;
  std::string label;
  long x = 0;
  long y = 0;
  long height = 0;
};

long DescribedNumber(const rt::DataWindowBase& dw, const std::string& property) {
  return std::strtol(dw.Describe(property).c_str(), nullptr, 10);
}

// The label of a column: its "_t" text with its line ends as the
// spreadsheet writes them, or the column's name.
std::string LabelOf(const rt::DataWindowBase& dw, const std::string& name) {
  std::string text = dw.EvaluateProperty(name + "_t", "text", 1);
  if (text == "!" || text == "?") return name;
  std::string label;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    label += text[i];
  }
  return label;
}

// Puts fields in reading order: a field that begins above the foot of the
// first field of a line of fields belongs to that line; lines go top to
// bottom, the fields of a line left to right.
void ReadingOrder(std::vector<ShownColumn>& columns) {
  std::stable_sort(columns.begin(), columns.end(),
                   [](const ShownColumn& a, const ShownColumn& b) { return a.y < b.y; });
  auto line = columns.begin();
  while (line != columns.end()) {
    const long foot = line->y + line->height;
    auto end =
        std::find_if(line, columns.end(), [foot](const ShownColumn& c) { return c.y >= foot; });
    std::stable_sort(line, end,
                     [](const ShownColumn& a, const ShownColumn& b) { return a.x < b.x; });
    line = end;
  }
}

std::vector<ShownColumn> ShownColumns(const rt::DataWindowBase& dw) {
  std::vector<ShownColumn> shown;
  for (int c = 1; c <= dw.ColumnCount(); ++c) {
    std::string name = dw.Describe("#" + std::to_string(c) + ".name");
    if (dw.EvaluateProperty(name, "visible", 1) == "0") continue;
    long width = DescribedNumber(dw, name + ".width");
    long height = DescribedNumber(dw, name + ".height");
    if (width <= 0 || height <= 0) continue;
    shown.push_back(ShownColumn{name, LabelOf(dw, name), DescribedNumber(dw, name + ".x"),
                                DescribedNumber(dw, name + ".y"), height});
  }
  ReadingOrder(shown);
  return shown;
}

// The number a cell holds when it shows as a number: a numeric value of a
// column without a code table.
std::optional<double> NumberShown(const rt::DataWindowBase& dw, long row, const std::string& name) {
  rt::Value value = dw.GetItem(row, name);
  if (value.IsNull()) return std::nullopt;
  std::string table = dw.EvaluateProperty(name, "values", row);
  if (table != "?" && table != "!") return std::nullopt;
  switch (value.type()) {
    case rt::Type::Integer:
    case rt::Type::Long:
    case rt::Type::Decimal:
    case rt::Type::Real: return value.ToDecimal()->ToDouble();
    default: return std::nullopt;
  }
}

// Writes what column `name` shows on `row` into the cell (at, col): a number
// as a number, a text as a text, nothing (a null) as an empty cell.
lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t at, lxw_col_t col, const rt::DataWindowBase& dw,
                    long row, const std::string& name) {
  if (std::optional<double> number = NumberShown(dw, row, name)) {
    return worksheet_write_number(sheet, at, col, *number, nullptr);
  }
  std::string text = dw.DisplayText(row, name);
  if (text.empty()) return LXW_NO_ERROR;
  return worksheet_write_string(sheet, at, col, text.c_str(), nullptr);
}

// Writes the workbook; "" when done, else what went wrong.
std::string WriteWorkbook(const rt::DataWindowBase& dw, const std::vector<ShownColumn>& columns,
                          const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (workbook == nullptr) return "工作簿不能建立";
  const std::string& sheet_name = dw.DataObject();
  bool named = !sheet_name.empty() &&
               workbook_validate_sheet_name(workbook, sheet_name.c_str()) == LXW_NO_ERROR;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, named ? sheet_name.c_str() : nullptr);
  lxw_format* heading = workbook_add_format(workbook);
  if (heading != nullptr) {
    format_set_bold(heading);
    format_set_text_wrap(heading);
  }
  lxw_error error = sheet && heading ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (size_t c = 0; c < columns.size() && error == LXW_NO_ERROR; ++c) {
    error = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), columns[c].label.c_str(),
                                   heading);
  }
  for (long row = 1; row <= dw.RowCount() && error == LXW_NO_ERROR; ++row) {
    for (size_t c = 0; c < columns.size() && error == LXW_NO_ERROR; ++c) {
      error = WriteCell(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(c), dw, row,
                        columns[c].name);
    }
  }
  lxw_error closed = workbook_close(workbook);
  if (error == LXW_NO_ERROR) error = closed;
  if (error == LXW_NO_ERROR) return "";
  std::error_code ignored;
  if (closed == LXW_NO_ERROR) std::filesystem::remove(path, ignored);
  return lxw_strerror(error);
}

}  // namespace

int uf_save_dw_as_excel(rt::DataWindowBase& dw) {
  std::vector<ShownColumn> columns;
  if (dw.RowCount() > 0) columns = ShownColumns(dw);
  if (columns.empty()) {
    msg("提示", rt::Value("没有可导出的数据！"), 2, 1, 1);
    return -1;
  }
  rt::SaveFileRequest request{"导出到电子表格", dw.DataObject() + ".xlsx", "xlsx",
                              "Excel 工作簿 (*.xlsx)"};
  std::optional<std::string> path = rt::Env().frontend().SaveFile(request);
  if (!path || path->empty()) return 0;
  std::string failure = WriteWorkbook(dw, columns, *path);
  if (!failure.empty()) {
    msg("提示", rt::Value("导出不成功：" + *path + "（" + failure + "）"), 1, 1, 1);
    return -1;
  }
  Notice("已导出：" + *path);
  return 1;
}

}  // namespace host
