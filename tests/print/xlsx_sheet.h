// Reads back the first sheet of an .xlsx file the export wrote: the cells
// of each row, with shared strings resolved, numbers told apart from texts
// and each cell's number format (a date's "yyyy-mm-dd"). Enough for the
// export's tests, through unzip and regular expressions.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "print_fixture.h"

namespace print_test {

struct SheetCell {
  std::string text;     // a number's digits, as the file holds them
  bool number = false;
  std::string format;   // the number format, "" for the general one
};

using SheetRows = std::vector<std::vector<SheetCell>>;

inline std::string XmlText(std::string text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), plain);
    }
  }
  return text;
}

// A part of the file's package, "xl/worksheets/sheet1.xml".
inline std::string XlsxPart(const std::string& path, const std::string& part) {
  return Shell("unzip -p " + Quoted(path) + " " + part);
}

// The number format of each cell style of the file's styles part, by the
// style's index (the cell's "s" attribute); "" for a built-in format.
inline std::vector<std::string> CellFormats(const std::string& path) {
  std::string styles = XlsxPart(path, "xl/styles.xml");
  std::vector<std::pair<std::string, std::string>> codes;  // id, format code
  static const std::regex kNumFmt("<numFmt numFmtId=\"([0-9]+)\" formatCode=\"([^\"]*)\"");
  for (std::sregex_iterator it(styles.begin(), styles.end(), kNumFmt), end; it != end; ++it) {
    codes.emplace_back((*it)[1], XmlText((*it)[2]));
  }
  std::vector<std::string> formats;
  size_t from = styles.find("<cellXfs");
  size_t to = styles.find("</cellXfs>");
  if (from == std::string::npos || to == std::string::npos) return formats;
  std::string xfs = styles.substr(from, to - from);
  static const std::regex kXf("<xf numFmtId=\"([0-9]+)\"");
  for (std::sregex_iterator it(xfs.begin(), xfs.end(), kXf), end; it != end; ++it) {
    std::string code;
    for (const auto& [id, format] : codes) {
      if (id == (*it)[1]) code = format;
    }
    formats.push_back(code);
  }
  return formats;
}

inline SheetRows ReadSheet(const std::string& path) {
  std::vector<std::string> shared;
  std::string strings = XlsxPart(path, "xl/sharedStrings.xml");
  static const std::regex kShared("<si><t[^>]*>([^<]*)</t></si>");
  for (std::sregex_iterator it(strings.begin(), strings.end(), kShared), end; it != end; ++it) {
    shared.push_back(XmlText((*it)[1]));
  }
  const std::vector<std::string> formats = CellFormats(path);
  SheetRows rows;
  std::string sheet = XlsxPart(path, "xl/worksheets/sheet1.xml");
  static const std::regex kCell("<c r=\"([A-Z]+)([0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>");
  for (std::sregex_iterator it(sheet.begin(), sheet.end(), kCell), end; it != end; ++it) {
    size_t row = std::stoul((*it)[2]) - 1;
    size_t column = 0;
    for (char letter : std::string((*it)[1])) column = column * 26 + (letter - 'A' + 1);
    if (rows.size() <= row) rows.resize(row + 1);
    if (rows[row].size() < column) rows[row].resize(column);
    const std::string attributes = (*it)[3];
    bool is_shared = attributes.find("t=\"s\"") != std::string::npos;
    std::string value = (*it)[4];
    std::smatch style;
    static const std::regex kStyle(" s=\"([0-9]+)\"");
    std::string format;
    if (std::regex_search(attributes, style, kStyle) && std::stoul(style[1]) < formats.size()) {
      format = formats[std::stoul(style[1])];
    }
    rows[row][column - 1] = is_shared ? SheetCell{shared.at(std::stoul(value)), false, format}
                                      : SheetCell{value, true, format};
  }
  return rows;
}

}  // namespace print_test
