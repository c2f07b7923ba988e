/*
 * Asks for a target file and writes the grid's shown columns to it as tab-separated lines. The
 * entry function at the end first collects the columns, so a grid with nothing to write is turned
 * down before a file is asked for. The same column list then drives the heading and each row,
 * which keeps the fields aligned. The writing itself is handed to WriteExportFile as a callback
 * that answers an empty string for success or a reason for failure.
 */
#include "module/host/uf_save_dw_as_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "module/host/export_file.h"
#include "module/host/msg.h"
#include "module/host/notice.h"
#include "runtime/datawindow/datawindow_base.h"
#include "runtime/environment.h"
#include "runtime/frontend.h"

namespace host {
namespace {

struct ShownColumn {
  std::string name;
  std::string label;
  long x = 0;
};

// An answer that does not start with a number reads as 0, so ShownColumns drops a field whose
// width or height cannot be described.
long DescribedNumber(const rt::DataWindowBase& dw, const std::string& property) {
  return std::strtol(dw.Describe(property).c_str(), nullptr, 10);
}

// `text` as one field of a line: tabs and line breaks become blanks, a CR
// LF pair one blank.
std::string Field(std::string_view text) {
  std::string field;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The CR is dropped and the LF that follows gives the one blank: "a\r\nb" becomes "a b", while
    // a lone CR is replaced itself.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    field += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
  }
  return field;
}

std::string LabelOf(const rt::DataWindowBase& dw, const std::string& name) {
  const std::string text = dw.EvaluateProperty(name + "_t", "text", 1);
  // "!" and "?" are the answers for a property that cannot be given, so they must not end up as a
  // heading.
  if (text == "!" || text == "?") return name;
  return Field(text);
}

std::vector<ShownColumn> ShownColumns(const rt::DataWindowBase& dw) {
  std::vector<ShownColumn> shown;
  for (int c = 1; c <= dw.ColumnCount(); ++c) {
    std::string name = dw.Describe("#" + std::to_string(c) + ".name");
    if (dw.EvaluateProperty(name, "visible", 1) == "0") continue;
    if (DescribedNumber(dw, name + ".width") <= 0 || DescribedNumber(dw, name + ".height") <= 0) continue;
    shown.push_back(ShownColumn{name, LabelOf(dw, name), DescribedNumber(dw, name + ".x")});
  }
  // The stable sort leaves columns with equal x in column-number order, so the field order is the
  // same at each export.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const ShownColumn& a, const ShownColumn& b) { return a.x < b.x; });
  return shown;
}

// Writes the file; false when it could not be written whole, and then a
// file begun is removed.
bool WriteText(const rt::DataWindowBase& dw, const std::vector<ShownColumn>& columns,
               const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (size_t c = 0; c < columns.size(); ++c) out << (c > 0 ? "\t" : "") << columns[c].label;
  out << "\r\n";
  for (long row = 1; row <= dw.RowCount(); ++row) {
    for (size_t c = 0; c < columns.size(); ++c) {
      out << (c > 0 ? "\t" : "") << Field(dw.DisplayText(row, columns[c].name));
    }
    out << "\r\n";
  }
  out.close();
  // The stream is tested after close because buffered data may reach the disk only then; an
  // earlier test could miss a full disk.
  if (out) return true;
  // The error code keeps a failed removal from throwing; the answer is false either way.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace

int uf_save_dw_as_text(const rt::DataWindowBase& dw) {
  std::vector<ShownColumn> columns;
  // A grid without rows leaves the list empty, so one test below covers both refusals.
  if (dw.RowCount() > 0) columns = ShownColumns(dw);
  if (columns.empty()) {
    msg("提示", rt::Value("没有可导出的数据！"), 2, 1, 1);
    return -1;
  }
  rt::SaveFileRequest request{"导出到文本文件", dw.DataObject() + ".txt", "txt", "文本文件 (*.txt)"};
  std::optional<std::string> path = rt::Env().frontend().SaveFile(request);
  if (!path || path->empty()) return 0;
  const std::string failure = WriteExportFile(*path, [&](const std::string& file) -> std::string {
    return WriteText(dw, columns, file) ? "" : "文件不能写入";
  });
  if (!failure.empty()) {
    msg("提示", rt::Value("导出不成功：" + *path + "（" + failure + "）"), 1, 1, 1);
    return -1;
  }
  Notice("已导出：" + *path);
  return 1;
}

}  // namespace host
