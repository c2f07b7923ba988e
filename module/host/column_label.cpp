#include "module/host/column_label.h"

#include <cctype>
#include <initializer_list>
#include <string_view>

namespace host {

namespace {

// The text of text object `name` as a person reads it: its lines, each
// without the blanks around it, joined; "" when the form has no such text.
std::string TextOf(const rt::DataWindowBase& dw, const std::string& name) {
  if (dw.Describe(name + ".type") != "text") return "";
  const std::string text = dw.Describe(name + ".text");
  std::string joined;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    joined += line;
    start = end + 1;
  }
  return joined;
}

// The caption of a column: its "_t" text, else its "_" text, without a
// closing colon; "" when it has neither.
std::string Caption(const rt::DataWindowBase& dw, const std::string& column) {
  std::string caption = TextOf(dw, column + "_t");
  if (caption.empty()) caption = TextOf(dw, column + "_");
  for (std::string_view colon : {"：", ":"}) {
    if (caption.size() >= colon.size() &&
        caption.compare(caption.size() - colon.size(), colon.size(), colon) == 0) {
      caption.erase(caption.size() - colon.size());
    }
  }
  return caption;
}

// The item of section `letter`: the form's item text, or on a template form
// the item the row holds.
std::string SectionItem(const rt::DataWindowBase& dw, long row, char letter) {
  std::string item = TextOf(dw, std::string("t_xm_") + letter);
  if (!item.empty()) return item;
  const std::string column = std::string("pjxm_") + letter;
  if (dw.Describe(column + ".type") != "column") return "";
  const rt::Value value = dw.GetItem(row, column);
  return value.IsNull() || value.type() != rt::Type::String ? "" : value.AsString();
}

// Joins the non-empty parts with a blank.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    joined += (joined.empty() ? "" : " ") + part;
  }
  return joined;
}

}  // namespace

// An item line is named by its section letter, two digits of the row, then
// 1 (deduction) or 9 (reason).
bool IsItemLine(const std::string& column) {
  return column.size() == 4 && std::islower(static_cast<unsigned char>(column[0])) &&
         std::isdigit(static_cast<unsigned char>(column[1])) &&
         std::isdigit(static_cast<unsigned char>(column[2])) && (column[3] == '1' || column[3] == '9');
}

std::string ColumnLabel(const rt::DataWindowBase& dw, long row, const std::string& column) {
  std::string label = Caption(dw, column);
  if (IsItemLine(column)) {
    label = Joined({SectionItem(dw, row, column[0]), TextOf(dw, "t_ys_" + column.substr(0, 3)), label});
  }
  return label.empty() ? column : label;
}

}  // namespace host
