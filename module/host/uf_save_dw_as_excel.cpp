#include "module/host/uf_save_dw_as_excel.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "module/host/export_file.h"
#include "module/host/msg.h"
#include "module/host/notice.h"
#include "module/host/quiet_standard_error.h"
#include "module/host/sheet_date_format.h"
#include "runtime/builtins.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/datawindow/text_util.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace host {
namespace {

// A column or computed field as the grid shows it.
struct ShownColumn {
  std::string name;
  std::string label;
  long x = 0;
  long y = 0;
  long height = 0;
};

// The names of the DataWindow's objects, in layout order.
std::vector<std::string> ObjectNames(const rt::DataWindowBase& dw) {
  std::vector<std::string> names;
  const std::string all = dw.Describe("DataWindow.Objects");
  for (size_t start = 0; start < all.size();) {
    size_t end = std::min(all.find('\t', start), all.size());
    names.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

long DescribedNumber(const rt::DataWindowBase& dw, const std::string& property) {
  return std::strtol(dw.Describe(property).c_str(), nullptr, 10);
}

// A text object's text with its line ends as the spreadsheet writes them.
std::string PlainText(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

// The text object that labels a field: its "_t" text; else, in a list, the
// heading that stands at the field's own x ("dy_mark" over "compute_dy");
// "" for none.
std::string LabelObject(const rt::DataWindowBase& dw, const std::string& name, long x, bool list) {
  if (dw.Describe(name + "_t.type") == "text") return name + "_t";
  if (!list) return "";
  for (const std::string& object : ObjectNames(dw)) {
    if (dw.Describe(object + ".type") == "text" && dw.Describe(object + ".band") == "header" &&
        DescribedNumber(dw, object + ".x") == x) {
      return object;
    }
  }
  return "";
}

// The label of a field: the text of its label object, or its name.
std::string LabelOf(const rt::DataWindowBase& dw, const std::string& name, long x, bool list) {
  const std::string object = LabelObject(dw, name, x, list);
  if (object.empty()) return name;
  std::string text = dw.EvaluateProperty(object, "text", 1);
  return text == "!" || text == "?" ? name : PlainText(text);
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

// A field of `name` when the grid shows it: visible on row 1 and with a size.
std::optional<ShownColumn> Shown(const rt::DataWindowBase& dw, const std::string& name, bool list) {
  if (dw.EvaluateProperty(name, "visible", 1) == "0") return std::nullopt;
  long width = DescribedNumber(dw, name + ".width");
  long height = DescribedNumber(dw, name + ".height");
  if (width <= 0 || height <= 0) return std::nullopt;
  long x = DescribedNumber(dw, name + ".x");
  return ShownColumn{name, LabelOf(dw, name, x, list), x, DescribedNumber(dw, name + ".y"), height};
}

// The shown columns, and the computed fields among the rows (a list's
// printed mark, a score), in reading order.
std::vector<ShownColumn> ShownColumns(const rt::DataWindowBase& dw) {
  const bool list = dw.Describe("DataWindow.Processing") != "0";
  std::vector<ShownColumn> shown;
  for (int c = 1; c <= dw.ColumnCount(); ++c) {
    std::string name = dw.Describe("#" + std::to_string(c) + ".name");
    if (std::optional<ShownColumn> column = Shown(dw, name, list)) shown.push_back(*column);
  }
  for (const std::string& name : ObjectNames(dw)) {
    if (dw.Describe(name + ".type") != "compute" || dw.Describe(name + ".band") != "detail") continue;
    if (std::optional<ShownColumn> field = Shown(dw, name, list)) shown.push_back(*field);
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

// The moment a cell holds when it shows as a date: a date or date-time
// value of a column without a code table.
std::optional<rt::DateTime> MomentShown(const rt::DataWindowBase& dw, long row,
                                        const std::string& name) {
  rt::Value value = dw.GetItem(row, name);
  if (value.IsNull()) return std::nullopt;
  if (value.type() != rt::Type::Date && value.type() != rt::Type::DateTime) return std::nullopt;
  std::string table = dw.EvaluateProperty(name, "values", row);
  if (table != "?" && table != "!") return std::nullopt;
  if (value.type() == rt::Type::Date) return rt::DateTime{value.AsDate(), rt::Time()};
  return value.AsDateTime();
}

// How many character widths a text takes in a sheet's column: two for a
// character beyond ASCII (a Chinese one), one for another.
double TextWidth(const std::string& text) {
  double width = 0;
  for (unsigned char c : text) {
    if (c < 0x80) width += 1;
    else if (c >= 0xC0) width += 2;  // the first byte of a character beyond ASCII
  }
  return width;
}

// Writes the cells of a sheet: a number as a number, a date as a date in
// its column's display format (sheet_date_format.h), any other value as
// the text it shows, nothing (a null) as an empty cell. A column of dates
// is made wide enough for them, so that the spreadsheet shows each whole.
class CellWriter {
 public:
  CellWriter(lxw_workbook* workbook, lxw_worksheet* sheet, const rt::DataWindowBase& dw)
      : workbook_(workbook), sheet_(sheet), dw_(dw) {}

  // Writes what field `name` shows on `row` into the cell (at, col).
  lxw_error Write(lxw_row_t at, lxw_col_t col, long row, const std::string& name) {
    if (std::optional<double> number = NumberShown(dw_, row, name)) {
      return worksheet_write_number(sheet_, at, col, *number, nullptr);
    }
    std::string text = dw_.DisplayText(row, name);
    if (std::optional<rt::DateTime> moment = MomentShown(dw_, row, name)) {
      lxw_format* format = DateFormat(name, dw_.GetItem(row, name).type() == rt::Type::DateTime);
      if (format == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
      double& width = date_widths_[col];
      width = std::max(width, TextWidth(text) + 2);
      lxw_datetime cell{moment->date.Year(),   moment->date.Month(),  moment->date.Day(),
                        moment->time.Hour(),   moment->time.Minute(),
                        moment->time.Second() + moment->time.Microsecond() / 1e6};
      return worksheet_write_datetime(sheet_, at, col, &cell, format);
    }
    if (text.empty()) return LXW_NO_ERROR;
    return worksheet_write_string(sheet_, at, col, text.c_str(), nullptr);
  }

  // Widens the columns of dates to their widest date.
  lxw_error FitDateColumns() {
    for (const auto& [col, width] : date_widths_) {
      lxw_error error = worksheet_set_column(sheet_, col, col, width, nullptr);
      if (error != LXW_NO_ERROR) return error;
    }
    return LXW_NO_ERROR;
  }

 private:
  // The date format of column `name`, made once per number format.
  lxw_format* DateFormat(const std::string& name, bool with_time) {
    std::string number_format = SheetDateFormat(dw_.Describe(name + ".format"), with_time);
    auto known = formats_.find(number_format);
    if (known != formats_.end()) return known->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (format != nullptr) format_set_num_format(format, number_format.c_str());
    formats_.emplace(number_format, format);
    return format;
  }

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_;
  const rt::DataWindowBase& dw_;
  std::map<std::string, lxw_format*> formats_;  // owned by the workbook
  std::map<lxw_col_t, double> date_widths_;
};

// What went wrong in the spreadsheet library, in the program's words.
std::string WorkbookFailure(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE: return "工作簿文件不能建立";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return "临时文件不能建立或读取";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "文字超过电子表格一格的长度";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return "行或列超过电子表格的范围";
    default: return "工作簿不能写入（错误 " + std::to_string(static_cast<int>(error)) + "）";
  }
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
  CellWriter cells(workbook, sheet, dw);
  for (long row = 1; row <= dw.RowCount() && error == LXW_NO_ERROR; ++row) {
    for (size_t c = 0; c < columns.size() && error == LXW_NO_ERROR; ++c) {
      error = cells.Write(static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(c), row,
                          columns[c].name);
    }
  }
  if (error == LXW_NO_ERROR) error = cells.FitDateColumns();
  lxw_error closed = workbook_close(workbook);
  if (error == LXW_NO_ERROR) error = closed;
  if (error == LXW_NO_ERROR) return "";
  std::error_code ignored;
  if (closed == LXW_NO_ERROR) std::filesystem::remove(path, ignored);
  return WorkbookFailure(error);
}

// The name the export proposes for its file: the grid's caption (the text
// of its title "st_title", "护理缺陷上报查询"), or the DataWindow object's
// name for a grid without one, and the day of the export:
// "护理缺陷上报查询_2026-12-31.xlsx". A character a file name cannot hold
// ("/" of "跌倒/坠床") becomes "_".
std::string ProposedFileName(const rt::DataWindowBase& dw) {
  std::string caption = dw.EvaluateProperty("st_title", "text", 1);
  std::string_view trimmed = caption == "!" || caption == "?" ? "" : rt::dw::TrimBlanks(caption);
  std::string name(trimmed.empty() ? std::string_view(dw.DataObject()) : trimmed);
  for (char& c : name) {
    if (std::string_view("/\\:*?\"<>|\r\n\t").find(c) != std::string_view::npos) c = '_';
  }
  rt::Date today = rt::Today().AsDate();
  char day[16];
  std::snprintf(day, sizeof day, "_%04d-%02d-%02d", today.Year(), today.Month(), today.Day());
  return name + day + ".xlsx";
}

}  // namespace

int uf_save_dw_as_excel(rt::DataWindowBase& dw) {
  std::vector<ShownColumn> columns;
  if (dw.RowCount() > 0) columns = ShownColumns(dw);
  if (columns.empty()) {
    msg("提示", rt::Value("没有可导出的数据！"), 2, 1, 1);
    return -1;
  }
  rt::SaveFileRequest request{"导出到电子表格", ProposedFileName(dw), "xlsx",
                              "Excel 工作簿 (*.xlsx)"};
  std::optional<std::string> path = rt::Env().frontend().SaveFile(request);
  if (!path || path->empty()) return 0;
  const std::string failure = WriteExportFile(*path, [&](const std::string& file) {
    QuietStandardError quiet;  // the library's English; the failure is told below
    return WriteWorkbook(dw, columns, file);
  });
  if (!failure.empty()) {
    msg("提示", rt::Value("导出不成功：" + *path + "（" + failure + "）"), 1, 1, 1);
    return -1;
  }
  Notice("已导出：" + *path);
  return 1;
}

}  // namespace host
