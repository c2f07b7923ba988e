#include "app/datawindow_view.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>
#include <ostream>

#include "app/text_lines.h"
#include "module/host/column_label.h"
#include "runtime/datawindow/datastore.h"
#include "runtime/datawindow/library.h"
#include "runtime/utf8.h"

namespace app {

namespace {

// The widest a list column is printed; longer texts are cut.
constexpr size_t kMaxColumnWidth = 30;

// Where a band is drawn: the layers over and under the page count as the
// header, where their objects stand.
constexpr int kHeader = 0;
constexpr int kDetail = 1;

int BandOrder(std::string_view band) {
  if (band == "detail") return kDetail;
  if (band == "summary") return 2;
  if (band == "footer") return 3;
  return kHeader;
}

int32_t Number(const std::string& text) {
  int32_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// A property as it applies to the row; on no row, its constant or default.
std::string PropertyOn(const rt::DataWindowBase& dw, const std::string& object,
                       std::string_view property, long row) {
  if (row > 0) return dw.EvaluateProperty(object, property, row);
  const std::string text = dw.Describe(object + "." + std::string(property));
  return text.substr(0, text.find('\t'));
}

// A label's text without blanks and a trailing colon.
std::string LabelText(const std::string& text) {
  std::string_view label;
  for (std::string_view line : SplitLines(text)) {
    label = TrimBlanks(line);
    if (!label.empty()) break;
  }
  for (std::string_view colon : {"：", ":"}) {
    if (label.ends_with(colon)) label.remove_suffix(colon.size());
  }
  return std::string(TrimBlanks(label));
}

// One object of the layout.
struct LayoutItem {
  std::string name;
  std::string type;  // "column", "compute", "text", "button", "line"
  int band;          // BandOrder
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

std::vector<LayoutItem> Layout(const rt::DataWindowBase& dw) {
  std::vector<LayoutItem> items;
  for (const std::string& name : ObjectNames(dw)) {
    items.push_back(LayoutItem{name, dw.Describe(name + ".type"), BandOrder(dw.Describe(name + ".band")),
                               Number(dw.Describe(name + ".x")), Number(dw.Describe(name + ".y")),
                               Number(dw.Describe(name + ".width")),
                               Number(dw.Describe(name + ".height"))});
  }
  return items;
}

// Whether the layout item is a field: a column, or a computed field among
// the rows.
bool IsField(const LayoutItem& item, bool form) {
  if (item.type == "compute") return item.band == kDetail;
  return item.type == "column" && (form || item.band == kDetail);
}

// The text object that labels a field, "" for none: the one named after it
// with "_t" appended; else in a list the heading at the field's own x, in a
// form the nearest text that ends on its left in the same line.
std::string LabelObject(const std::vector<LayoutItem>& layout, const LayoutItem& field, bool form) {
  const std::string own = field.name + "_t";
  for (const LayoutItem& item : layout) {
    if (item.type == "text" && item.name == own) return own;
  }
  const LayoutItem* found = nullptr;
  for (const LayoutItem& item : layout) {
    if (item.type != "text") continue;
    if (!form) {
      if (item.band == kHeader && item.x == field.x) return item.name;
      continue;
    }
    const bool same_line = item.band == field.band && item.y <= field.y &&
                           field.y < item.y + std::max(item.height, 1);
    if (same_line && item.x + item.width <= field.x && (found == nullptr || item.x > found->x)) {
      found = &item;
    }
  }
  return found == nullptr ? "" : found->name;
}

// The label a field is printed with: an item line of an evaluation form on
// a row by its item, its element and its caption, as the form shows them
// beside it (column_label.h); another field by its label object's text,
// else by its name.
std::string FieldLabel(const rt::DataWindowBase& dw, const LayoutItem& field,
                       const std::string& label_object, long row) {
  if (row > 0 && field.type == "column" && host::IsItemLine(field.name)) {
    return host::ColumnLabel(dw, row, field.name);
  }
  return label_object.empty() ? field.name : LabelText(dw.Describe(label_object + ".text"));
}

// The text a field shows on a row, its line breaks kept and its other
// control characters escaped: a list's columns are measured on what the
// terminal prints.
std::string FieldText(const rt::DataWindowBase& dw, const ShownField& field, long row) {
  return ShownText(dw.DisplayText(row, field.name));
}

// A text cut to `width` terminal columns, "…" marking the cut.
std::string Cut(std::string_view text, size_t width) {
  if (DisplayWidth(text) <= width) return std::string(text);
  std::string cut;
  size_t shown = 0;
  while (!text.empty()) {
    const size_t length = rt::utf8::ByteOffset(text, 1);
    const size_t character = DisplayWidth(text.substr(0, length));
    if (shown + character + 1 > width) break;
    cut.append(text.substr(0, length));
    shown += character;
    text.remove_prefix(length);
  }
  return cut + "…";
}

// The marks of a list's rows: the current row (the one the next action
// takes) and each selected row (those a deletion takes).
constexpr std::string_view kCurrentMark = "▶";
constexpr std::string_view kSelectedMark = "*";

// A list row's number with its marks: the current mark before it (a blank
// on the other rows, so the numbers stay aligned), the selected mark after.
std::string RowMark(long row, bool current, bool selected) {
  return std::string(current ? kCurrentMark : " ") + std::to_string(row) +
         std::string(selected ? kSelectedMark : "");
}

// One line of a list cell: line breaks shown as blanks.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::string_view part : SplitLines(text)) line += (line.empty() ? "" : " ") + std::string(part);
  return line;
}

std::string Rgb(const std::string& colour) {
  const int32_t value = Number(colour);
  return "rgb(" + std::to_string(value & 0xFF) + "," + std::to_string((value >> 8) & 0xFF) + "," +
         std::to_string((value >> 16) & 0xFF) + ")";
}

// The texts that label no field (the titles, the user text, the query
// condition) and the computed fields outside the rows (a record count, the
// page count), line by line as they stand: those above the rows, or with
// `below` those under them.
void PrintTitles(std::ostream& out, const rt::DataWindowBase& dw, long row, bool below) {
  const bool form = IsFreeForm(dw);
  const std::vector<LayoutItem> layout = Layout(dw);
  std::vector<std::string> labels;
  for (const LayoutItem& item : layout) {
    if (IsField(item, form)) labels.push_back(LabelObject(layout, item, form));
  }
  std::map<std::pair<int, int32_t>, std::string> lines;  // (band, y) -> text
  for (const LayoutItem& item : layout) {
    if (item.band == kDetail || (item.band > kDetail) != below) continue;
    const bool text = item.type == "text" &&
                      std::find(labels.begin(), labels.end(), item.name) == labels.end();
    const bool computed = item.type == "compute" && row > 0;
    if ((!text && !computed) || PropertyOn(dw, item.name, "visible", row) == "0") continue;
    const std::string shown(TrimBlanks(text ? dw.Describe(item.name + ".text") : dw.DisplayText(row, item.name)));
    if (shown.empty() || shown == "?") continue;
    std::string& line = lines[{item.band, item.y}];
    line += (line.empty() ? "" : " ") + shown;
  }
  for (const auto& [place, line] : lines) out << "  " << line << "\n";
}

// The colour marks of a form field: its text and its label, where either
// differs from the design.
std::string ColourMarks(const rt::DataWindowBase& dw, const rt::DataWindowBase& designed,
                        const ShownField& field) {
  std::string marks;
  const std::string& label = field.label_object;
  if (!label.empty() && dw.Describe(label + ".color") != designed.Describe(label + ".color")) {
    marks += "［标签 " + Rgb(dw.EvaluateProperty(label, "color", 1)) + "］";
  }
  if (dw.Describe(field.name + ".color") != designed.Describe(field.name + ".color")) {
    marks += "［文字 " + Rgb(dw.EvaluateProperty(field.name, "color", 1)) + "］";
  }
  return marks;
}

}  // namespace

std::vector<std::string> ObjectNames(const rt::DataWindowBase& dw) {
  const std::string objects = dw.Describe("DataWindow.Objects");
  std::vector<std::string> names;
  for (std::string_view rest = objects; !rest.empty();) {
    const size_t tab = rest.find('\t');
    names.emplace_back(rest.substr(0, tab));
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return names;
}

std::vector<std::string> ShownButtons(const rt::DataWindowBase& dw, long row) {
  std::vector<std::string> buttons;
  for (const std::string& name : ObjectNames(dw)) {
    if (dw.Describe(name + ".type") != "button") continue;
    if (PropertyOn(dw, name, "visible", row) != "0") buttons.push_back(name);
  }
  return buttons;
}

bool IsFreeForm(const rt::DataWindowBase& dw) {
  std::shared_ptr<const rt::dw::Library> library = rt::dw::DataWindowLibrary();
  if (library == nullptr || !dw.HasDefinition()) return false;
  std::shared_ptr<const rt::dw::Definition> definition = library->Find(dw.DataObject());
  return definition != nullptr && definition->processing == rt::dw::Processing::FreeForm;
}

std::vector<ShownField> ShownFields(const rt::DataWindowBase& dw, long row) {
  const bool form = IsFreeForm(dw);
  const std::vector<LayoutItem> layout = Layout(dw);
  std::vector<const LayoutItem*> shown;
  for (const LayoutItem& item : layout) {
    if (!IsField(item, form)) continue;
    if (PropertyOn(dw, item.name, "visible", row) == "0") continue;
    shown.push_back(&item);
  }
  std::stable_sort(shown.begin(), shown.end(), [form](const LayoutItem* a, const LayoutItem* b) {
    if (!form) return a->x < b->x;
    return std::tie(a->band, a->y, a->x) < std::tie(b->band, b->y, b->x);
  });
  std::vector<ShownField> fields;
  for (const LayoutItem* item : shown) {
    const std::string label = LabelObject(layout, *item, form);
    fields.push_back(ShownField{item->name, FieldLabel(dw, *item, label, row), label,
                                item->type == "column", item->x, item->y});
  }
  return fields;
}

const ShownField* FindField(const std::vector<ShownField>& fields, std::string_view name) {
  for (const ShownField& field : fields) {
    if (rt::dw::NameEqual()(field.name, name) || field.label == name) return &field;
  }
  return nullptr;
}

void PrintList(std::ostream& out, const rt::DataWindowBase& dw, long first, long count) {
  const long rows = dw.RowCount();
  first = std::clamp(first, 1L, std::max(rows, 1L));
  const long last = std::min(rows, first + count - 1);
  const std::vector<ShownField> fields = ShownFields(dw, rows > 0 ? first : 0);
  PrintTitles(out, dw, rows > 0 ? 1 : 0, /*below=*/false);

  std::vector<std::vector<std::string>> table;  // the header, then the rows
  table.emplace_back();
  table.back().push_back("行");
  for (const ShownField& field : fields) table.back().push_back(field.label);
  bool current_shown = false;
  bool selected_shown = false;
  for (long row = first; row <= last; ++row) {
    const bool current = row == dw.GetRow();
    const bool selected = dw.IsSelected(row);
    current_shown |= current;
    selected_shown |= selected;
    table.emplace_back();
    table.back().push_back(RowMark(row, current, selected));
    for (const ShownField& field : fields) table.back().push_back(OneLine(FieldText(dw, field, row)));
  }
  std::vector<size_t> widths(fields.size() + 1, 0);
  for (const auto& line : table) {
    for (size_t i = 0; i < line.size(); ++i) {
      widths[i] = std::max(widths[i], std::min(DisplayWidth(line[i]), kMaxColumnWidth));
    }
  }
  for (const auto& line : table) {
    std::string text = " ";
    for (size_t i = 0; i < line.size(); ++i) {
      text += " " + PadTo(Cut(line[i], widths[i]), i + 1 < line.size() ? widths[i] : 0);
      if (i + 1 < line.size()) text += " |";
    }
    out << text.substr(0, text.find_last_not_of(' ') + 1) << "\n";
  }
  PrintTitles(out, dw, rows > 0 ? 1 : 0, /*below=*/true);
  if (current_shown || selected_shown) {
    out << "  （" << (current_shown ? std::string(kCurrentMark) + " 当前行" : "")
        << (current_shown && selected_shown ? "，" : "")
        << (selected_shown ? std::string(kSelectedMark) + " 选中的行" : "") << "）\n";
  }
  if (rows == 0) {
    out << "  （没有记录）\n";
  } else if (first > 1 || last < rows) {
    out << "  （第 " << first << " 到 " << last << " 行，共 " << rows << " 行）\n";
  } else {
    out << "  （共 " << rows << " 行）\n";
  }
}

void PrintForm(std::ostream& out, const rt::DataWindowBase& dw) {
  if (dw.RowCount() < 1) {
    out << "  （表单中没有记录）\n";
    return;
  }
  PrintTitles(out, dw, 1, /*below=*/false);
  const rt::DataStore designed(dw.DataObject());
  for (const ShownField& field : ShownFields(dw, 1)) {
    std::string marks;
    if (!field.column || !dw.IsEditable(1, dw.ColumnNumber(field.name))) marks += "［只读］";
    marks += ColourMarks(dw, designed, field);
    out << "  " << field.label << marks << "：";
    PrintIndented(out, FieldText(dw, field, 1), "      ");
  }
  PrintTitles(out, dw, 1, /*below=*/true);
}

}  // namespace app
