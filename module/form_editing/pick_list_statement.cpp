/*
 * Composes the SELECT text, column widths and captions of a pick list from strings alone, without
 * touching the database. BuildPickList hands the two keys with tables of their own to their
 * builders and assembles the rest from gydmb, asking CodeCategory for the category. Values that
 * enter the statement pass through SqlLiteral, directly or by way of Prefix.
 */
#include "module/form_editing/pick_list_statement.h"

namespace kestrova {

namespace {

constexpr std::string_view kCodeTitle = " 输入码, ";

// The condition that `column` begins with the typed code.
std::string Prefix(std::string_view column, std::string_view typed) {
  // The "%" is joined before quoting so that it lands inside the literal: typed ab on srm gives
  // srm LIKE 'ab%'.
  return std::string(column) + " LIKE " + SqlLiteral(std::string(typed) + "%");
}

std::string CodeOrder(bool by_use) { return by_use ? " ORDER BY sycs DESC" : " ORDER BY pxxh, srm"; }

PickList DepartmentList(std::string_view typed, std::string_view header,
                        const PickListScope& scope) {
  std::string sql = "SELECT srm, ksmc, ksdm FROM ksdmb WHERE " + Prefix("srm", typed) +
                    " AND (zfpb = 0 OR zfpb IS NULL) AND mjpb = 1 AND (ycpb = 0 OR ycpb IS NULL)";
  if (scope.department) {
    // Bars on both sides make the search match a whole entry: department 12 looks for |12|, which
    // a list holding |112| does not contain.
    sql += " AND (ksdm = " + SqlLiteral(*scope.department) + " OR INSTR(qbflksdm, " +
           SqlLiteral("|" + *scope.department + "|") + ") > 0)";
  }
  sql += " ORDER BY xh";
  return PickList{sql, "6,30", std::string(kCodeTitle) + std::string(header), 3};
}

PickList TemplateList(std::string_view typed, std::string_view header,
                      const PickListScope& scope) {
  std::string sql =
      "SELECT TO_CHAR(kssj, 'yyyy-mm-dd'), jcmc, jlxh FROM hl_hlzlpj_hlzljcmb WHERE jcfl = " +
      SqlLiteral(scope.parent) + " AND " + Prefix("jcmc", typed) + " ORDER BY kssj DESC";
  return PickList{sql, "16,60", " 开始时间, " + std::string(header) + ", 检查名称", 3};
}

}  // namespace

std::string SqlLiteral(std::string_view text) {
  std::string literal = "'";
  for (char c : text) {
    literal += c;
    // The loop has already added the quote once, so this makes the pair: a'b becomes 'a''b'.
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

std::optional<std::string> CodeCategory(std::string_view key) {
  if (key == "KSMC" || key == "JCMC") return std::nullopt;
  if (key == "KSDX" || key == "CLDX") return "QXXZ";
  std::string category(key);
  for (char& c : category) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return category;
}

PickList BuildPickList(std::string_view key, std::string_view typed, std::string_view header,
                       const PickListScope& scope) {
  if (key == "KSMC") return DepartmentList(typed, header, scope);
  if (key == "JCMC") return TemplateList(typed, header, scope);

  // The dereference relies on the two returns above: CodeCategory gives nullopt for just those
  // keys, so another key given nullopt there needs its own branch before this line.
  const std::string category = *CodeCategory(key);
  std::string columns = "srm, dmmc";
  std::string sql_tail;
  PickList list{"", "6,30", std::string(kCodeTitle) + std::string(header), 2};
  if (key == "SYYYFL") {
    sql_tail = " AND bz LIKE " + SqlLiteral(scope.parent + "%");
  } else if (key == "SJFL") {
    sql_tail = " AND bz = " + SqlLiteral(scope.parent);
  } else if (key == "SHYZCD") {
    // The third column needs its width and caption as well; the answer stays column 2, dmmc.
    columns = "srm, dmmc, ts";
    list.displayfields = "6,14,66";
    list.title += ", 提示";
  }
  list.sql = "SELECT " + columns + " FROM gydmb WHERE dmlb = " + SqlLiteral(category) + " AND " +
             Prefix("srm", typed) + sql_tail + CodeOrder(scope.by_use);
  return list;
}

}  // namespace kestrova
