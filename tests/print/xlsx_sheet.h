// Reads back the first sheet of an .xlsx file the export wrote: the cells
// of each row, with shared strings resolved and numbers told apart from
// texts. Enough for the export's tests, through unzip and regular
// expressions.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "print_fixture.h"

namespace print_test {

struct SheetCell {
  std::string text;
  bool number = false;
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

inline SheetRows ReadSheet(const std::string& path) {
  std::vector<std::string> shared;
  std::string strings = XlsxPart(path, "xl/sharedStrings.xml");
  static const std::regex kShared("<si><t[^>]*>([^<]*)</t></si>");
  for (std::sregex_iterator it(strings.begin(), strings.end(), kShared), end; it != end; ++it) {
    shared.push_back(XmlText((*it)[1]));
  }
  SheetRows rows;
  std::string sheet = XlsxPart(path, "xl/worksheets/sheet1.xml");
  static const std::regex kCell("<c r=\"([A-Z]+)([0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>");
  for (std::sregex_iterator it(sheet.begin(), sheet.end(), kCell), end; it != end; ++it) {
    size_t row = std::stoul((*it)[2]) - 1;
    size_t column = 0;
    for (char letter : std::string((*it)[1])) column = column * 26 + (letter - 'A' + 1);
    if (rows.size() <= row) rows.resize(row + 1);
    if (rows[row].size() < column) rows[row].resize(column);
    bool is_shared = std::string((*it)[3]).find("t=\"s\"") != std::string::npos;
    std::string value = (*it)[4];
    rows[row][column - 1] =
        is_shared ? SheetCell{shared.at(std::stoul(value)), false} : SheetCell{value, true};
  }
  return rows;
}

}  // namespace print_test
